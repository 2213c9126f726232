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

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTICKFIGHT_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

# The program in a real window under Xvfb: draws, screenshots, exits on its own.
smoke: build
	bash scripts/smoke-test.sh $(BUILD)/stickfight

bench: build
	./$(BUILD)/stickfight_bench

clean:
	rm -rf $(BUILD) build-sanitize
