# Two commands do everything on a fresh machine:
#   make run   installs what is missing, builds and starts the editor
#   make test  installs what is missing, builds and runs every test
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all deps build run test clean test-asan fuzz bench windows test-windows package test-package

all: build

deps:
	@scripts/install-deps.sh build

build: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

run: build
	@scripts/install-deps.sh run
	@scripts/run.sh $(BUILD_DIR)/tarvex

# The Debian package build/tarvex_<version>_<arch>.deb, and its test: lintian, then installed,
# used and removed again with apt-get (as root or through sudo).
package: build
	@scripts/install-deps.sh package
	cmake --build $(BUILD_DIR) --target package

test-package: package
	@scripts/test-package.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(WINDOWS_DIR)

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Qt itself is not instrumented; reports from inside Qt need a suppression in .sanitizers/.
ASAN_DIR ?= build-asan
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/.sanitizers/lsan.supp:print_suppressions=0

test-asan: deps
	@[ -f $(ASAN_DIR)/build.ninja ] || \
		cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
			-DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
			-DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && $(ASAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure

# libFuzzer targets, built with clang in their own directory; each runs FUZZ_SECONDS.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

fuzz:
	@scripts/install-deps.sh build fuzz
	@[ -f $(FUZZ_DIR)/build.ninja ] || \
		cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DCMAKE_CXX_COMPILER=clang++ -DTARVEX_FUZZ=ON \
			-DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build $(FUZZ_DIR) --target tarvex_fuzzers
	@fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Benchmarks on a private virtual display; nothing here fails on speed.
BENCH_DIR ?= build-bench

bench:
	@scripts/install-deps.sh build bench
	@[ -f $(BENCH_DIR)/build.ninja ] || \
		cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVEX_BENCH=ON
	cmake --build $(BENCH_DIR) --target tarvex tarvex_benchmarks
	@xvfb-run -a -s "-screen 0 1024x768x24" bench/run.sh $(BENCH_DIR)

# Windows: cross-built with MinGW-w64 against a Qt for Windows that is built once from Debian's
# source into ~/.cache/tarvex; the tests and the packed editor run under Wine.
WINDOWS_DIR ?= build-windows

windows:
	@scripts/build-windows.sh $(WINDOWS_DIR)

test-windows: windows
	@scripts/test-windows.sh $(WINDOWS_DIR)
