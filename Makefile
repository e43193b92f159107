# make run   installs what the two programs need, builds them and starts the window; the
#            tests, benchmarks and desktop files are not built
# make test  installs what is missing for everything, builds everything, checks the format of
#            the sources and runs every test
# make bench runs the benchmarks (not tests; they never gate CI)
# make clang-check  builds everything with clang, warnings as errors, in its own folder
# make sanitize builds with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder
#            and runs every test there
# make fuzz  builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (not in CI);
#            an input that crashes one is written to FUZZ_CRASHES/<target>/
# make format        rewrites the project's C++ as .clang-format has it
# make format-check  lists the files make format would change, and fails if there are any
# make tidy  runs clang-tidy (.clang-tidy) over the C++ files changed since TIDY_BASE (not in
#            CI); make tidy-all over every file the build compiles
# make install [PREFIX=/usr/local]  builds and installs the programs and their files
# make package builds the Debian package build/pulsewright_VERSION_ARCH.deb
# The configurations are the presets of CMakePresets.json; warnings are errors (WERROR=OFF
# to build with a compiler newer than the one CI uses).
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
CLANG_DIR ?= build-clang
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CRASHES ?= $(FUZZ_DIR)/crashes
FUZZERS = fuzz_ale_import fuzz_timecode_text fuzz_prefs fuzz_edl_import
JOBS ?= $(shell nproc)
WERROR ?= ON
TIDY_BASE ?= HEAD
PREFIX ?= /usr/local
# Leaks fail a fuzz run; so does undefined behaviour, with the stack that led to it, as the
# sanitize test preset has it for make sanitize.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan_qt.supp:print_suppressions=0

.PHONY: setup setup-run configure build build-run run test format format-check tidy tidy-all clang-check \
	sanitize fuzz bench install package clean

setup:
	@bash scripts/setup.sh test

setup-run:
	@bash scripts/setup.sh run

configure: setup
	@cmake --preset default -B $(BUILD_DIR) -DPW_WERROR=$(WERROR) -DPW_BUILD_TESTS=ON -DPW_DESKTOP_FILES=ON >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# A first configure leaves out the tests, benchmarks and desktop files, whose packages
# setup-run does not install; once make test has turned them on they stay on, unbuilt here.
build-run: setup-run
	@cmake --preset default -B $(BUILD_DIR) -DPW_WERROR=$(WERROR) \
	  $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DPW_BUILD_TESTS=OFF -DPW_DESKTOP_FILES=OFF) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target pulsewright pulsewright-render pw_resources

run: build-run
	./$(BUILD_DIR)/pulsewright

test: build
	@cmake --build $(BUILD_DIR) --target format-check
	ctest --preset default --test-dir $(BUILD_DIR) -j $(JOBS)

format: configure
	@cmake --build $(BUILD_DIR) --target format

format-check: configure
	@cmake --build $(BUILD_DIR) --target format-check

# Only translation units are checked; a changed header is checked through the files that
# include it (header filter: the project's own folders).
TIDY = run-clang-tidy -p $(BUILD_DIR) -quiet -j $(JOBS) \
	-header-filter='^$(CURDIR)/(src|tests|bench|fuzz|tools|$(BUILD_DIR)/include)/'
tidy: build
	@bash scripts/setup.sh tidy
	@files=$$( { git diff --name-only --diff-filter=d $(TIDY_BASE) -- '*.cpp'; \
	  git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u); \
	if [ -z "$$files" ]; then echo "tidy: no C++ file changed since $(TIDY_BASE)"; exit 0; fi; \
	$(TIDY) $$(printf '%s$$ ' $$files)

tidy-all: build
	@bash scripts/setup.sh tidy
	$(TIDY) '^$(CURDIR)/(src|tests|bench|fuzz|tools)/'

# The same sources with clang, warnings as errors: a second compiler's warnings, no test run.
clang-check: setup
	@cmake --preset clang -B $(CLANG_DIR) -DPW_WERROR=$(WERROR) >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)

sanitize: setup
	@cmake --preset sanitize -B $(SANITIZE_DIR) -DPW_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --preset sanitize --test-dir $(SANITIZE_DIR) -j $(JOBS)

# Each fuzzer grows its corpus in the build folder from the seeds in fuzz/seeds.
fuzz: setup
	@bash scripts/setup.sh fuzz
	@cmake --preset fuzz -B $(FUZZ_DIR) >/dev/null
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
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(CLANG_DIR)
