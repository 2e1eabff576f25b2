# The README's commands. Each one installs what is missing, configures and builds.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build package package-test test test-asan fuzz demo bench clean format \
        format-check

deps:
	./scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The Debian package, korva_VERSION_ARCH.deb in the build folder.
package: build
	cmake --build $(BUILD_DIR) --target korva-manpages
	cd $(BUILD_DIR) && cpack -G DEB

# Checks the package just made: its files and fields, and its tools run unpacked.
package-test: package
	./packaging/check-package "$$(ls -t $(BUILD_DIR)/korva_*.deb | head -n 1)"

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every test once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (and LeakSanitizer) in a folder of its own, with the settings of tests/sanitizers/env.
# Without the benchmarks, and without the server re-runs of the executables
# whose code has no server branch (ASAN_SKIP_TESTS): they run the windows' and
# the tools' code already checked here on the embedded backend. The re-runs of
# the database layer and of the suite's database stay: the server backend and
# the suite's server paths (schema, package, upgrade steps, backup) run there.
ASAN_BUILD_DIR ?= build-asan
ASAN_SKIP_TESTS ?= ^(ui|host|framework|bulletin|apps)_tests_server(_[0-9]+)?$$
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
test-asan: deps
	@if [ ! -f $(ASAN_BUILD_DIR)/build.ninja ]; then cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
	    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	    -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
	    -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DKORVA_BUILD_BENCH=OFF; \
	elif ! grep -q '^KORVA_BUILD_BENCH:BOOL=OFF' $(ASAN_BUILD_DIR)/CMakeCache.txt; then \
	    cmake -S . -B $(ASAN_BUILD_DIR) -DKORVA_BUILD_BENCH=OFF; fi
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(CURDIR)/tests/sanitizers/env \
	    ctest --output-on-failure -j $(JOBS) -E '$(ASAN_SKIP_TESTS)'

# libFuzzer targets built with clang in their own folder, each run FUZZ_SECONDS.
FUZZ_SECONDS ?= 20
fuzz:
	./scripts/install-deps fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./fuzz/run

demo: build
	./scripts/demo $(DEMO_ARGS)

bench: build
	./scripts/bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each file and line, when a source differs from .clang-format.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR)
