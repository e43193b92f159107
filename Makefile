# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test
# make bench runs the benchmarks (not tests; they never gate CI)
# make sanitize builds with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder
#            and runs every test there
# make fuzz  builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (not in CI);
#            an input that crashes one is written to FUZZ_CRASHES/<target>/
# make install [PREFIX=/usr/local]  builds and installs the programs and their files
# make package builds the Debian package build/pulsewright_VERSION_ARCH.deb
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CRASHES ?= $(FUZZ_DIR)/crashes
FUZZERS = fuzz_ale_import fuzz_timecode_text fuzz_prefs fuzz_edl_import
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Leaks fail a test; so does undefined behaviour, with the stack that led to it.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan_qt.supp:print_suppressions=0

.PHONY: setup build run test sanitize fuzz bench install package clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/pulsewright

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# Each fuzzer grows its corpus in the build folder from the seeds in fuzz/seeds.
fuzz: setup
	@bash scripts/setup.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target pw_fuzzers
	@set -e; for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$f $(FUZZ_CRASHES)/$$f; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) $(FUZZ_DIR)/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=$(FUZZ_CRASHES)/$$f/ $(FUZZ_DIR)/corpus/$$f fuzz/seeds/$$f; \
	done

bench: build
	@bash bench/run_all.sh $(BUILD_DIR)

# DESTDIR, when set, is put before PREFIX (staged installs).
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
