# Quick start: `make run` starts the game, `make test` builds and runs every test (under ASan and UBSan,
# then the threaded modules' tests under ThreadSanitizer: `make tsan` runs those alone).
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps run test tsan bench build-release build-test build-tsan format clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF > /dev/null
	@cmake --build build/release -j $(JOBS) --target colouring-game

run: build-release
	./build/release/app/colouring-game $(RUN_ARGS)

# The benchmarks build with the tests so that they keep compiling; `make bench` runs them.
build-test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=ON > /dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory tsan

build-tsan: deps
	@cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE_THREAD=ON > /dev/null
	@cmake --build build/tsan -j $(JOBS) --target threaded_tests

tsan: build-tsan
	JOBS=$(JOBS) bash scripts/tsan-tests.sh

bench: deps
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON > /dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find engine core ui_toolkit colouring gallery ads_analytics app tests bench tools \
		-name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

clean:
	rm -rf build
