# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test
# make bench runs the benchmarks (not tests; they never gate CI)
# make install [PREFIX=/usr/local]  builds and installs the programs and their files
# make package builds the Debian package build/pulsewright_VERSION_ARCH.deb
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: setup build run test bench install package clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/pulsewright

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@bash bench/run_all.sh $(BUILD_DIR)

# DESTDIR, when set, is put before PREFIX (staged installs).
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
