# Quick start: `make run` starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps run test bench build-release build-test format clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF > /dev/null
	@cmake --build build/release -j $(JOBS) --target colouring-game

run: build-release
	./build/release/app/colouring-game $(RUN_ARGS)

build-test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON > /dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON > /dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find engine core ui_toolkit colouring gallery ads_analytics app tests bench tools \
		-name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

clean:
	rm -rf build
