# The three commands of the README. Each one installs what it needs, configures and builds.
JOBS ?= $(shell nproc)
FRAMES ?= 300
FUZZ_SECONDS ?= 60
ARGS ?= --frames $(FRAMES)

.PHONY: run test bench clean

run:
	./scripts/setup.sh run
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DJEWEL_BUILD_TESTS=OFF -DJEWEL_BUILD_BENCH=OFF
	cmake --build build/release --target jewel_game -j $(JOBS)
	./build/release/app/jewel_game $(ARGS)

test:
	./scripts/setup.sh test
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DJEWEL_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 300
	./scripts/fuzz-json.sh $(FUZZ_SECONDS)

bench:
	./scripts/setup.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DJEWEL_BUILD_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
