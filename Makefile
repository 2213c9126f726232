# One-command entry points for a fresh Debian machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build play test test-sanitize smoke bench clean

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

bench: build
	./$(BUILD)/stickfight_bench

clean:
	rm -rf $(BUILD) build-sanitize
