# One-command entry points for a fresh Debian machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps deps-arm64 configure build play test test-sanitize smoke screenshots cross-arm64 cross-arm64-clang test-arm64 bench clean replays

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	./$(BUILD)/stickfight

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Records the fights of tests/replays again, after a change that alters the game on purpose.
replays: build
	bash scripts/record-replays.sh $(BUILD)/stickfight

# The same tests under AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer,
# then the window smoke run of the sanitized program.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/sanitize/leak-suppressions.txt \
	UBSAN_OPTIONS=print_stacktrace=1
test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTICKFIGHT_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j$(JOBS)
	$(SANITIZE_ENV) ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)
	$(SANITIZE_ENV) bash scripts/smoke-test.sh build-sanitize/stickfight

# The program in a real window under Xvfb: draws, screenshots, exits on its own.
smoke: build
	bash scripts/smoke-test.sh $(BUILD)/stickfight

# The screens as pictures, under Xvfb, into docs/screenshots/ (1280x720 and a 20:9 phone).
screenshots: build
	bash scripts/screenshots.sh $(BUILD)/stickfight docs/screenshots

# The phone's processor: cross builds with Debian's arm64 tools, with GCC and with clang
# (the Android compiler), and the whole suite of each run under user-mode emulation.
BUILD_ARM64 ?= build-arm64
BUILD_ARM64_CLANG ?= build-arm64-clang

deps-arm64:
	@bash scripts/install-arm64-deps.sh

cross-arm64: deps-arm64
	@cmake -S . -B $(BUILD_ARM64) $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake >/dev/null
	@cmake --build $(BUILD_ARM64) -j$(JOBS)

cross-arm64-clang: deps-arm64
	@cmake -S . -B $(BUILD_ARM64_CLANG) $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu-clang.cmake >/dev/null
	@cmake --build $(BUILD_ARM64_CLANG) -j$(JOBS)

# Emulation runs several times slower and unevenly, so the tests that time kills of a
# child process get a second try there; a real fault fails both. Both builds' suites run
# even when the first fails, so a failure shows whether it is one compiler's.
test-arm64: cross-arm64 cross-arm64-clang
	@status=0; for dir in $(BUILD_ARM64) $(BUILD_ARM64_CLANG); do \
	  echo "ctest --test-dir $$dir"; \
	  ctest --test-dir $$dir --output-on-failure -j$(JOBS) --repeat until-pass:2 || status=1; \
	done; exit $$status

bench: build
	./$(BUILD)/stickfight_bench

clean:
	rm -rf $(BUILD) build-sanitize $(BUILD_ARM64) $(BUILD_ARM64_CLANG)
