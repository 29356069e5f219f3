# The commands of the README. Each one installs what it needs, configures and builds.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Each fuzz target other than JSON's runs this long in `make test`.
FUZZ_SHORT_SECONDS ?= 12
# Options of the game, e.g. ARGS="--auto --jewels 3"; FRAMES=600 stops after that many frames.
ARGS ?=
FRAMES ?=
# The concurrency tests that `make tsan` runs (ctest names: suites and tests about threads).
TSAN_TESTS ?= Thread|Concurrent
TSAN_TARGETS ?= jewel_engine_tests jewel_foundation_tests jewel_backend_tests jewel_platform_tests jewel_json_pool_tests jewel_devtools_tests

.PHONY: run test tsan bench clean

run:
	./scripts/setup.sh run
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DJEWEL_BUILD_TESTS=OFF -DJEWEL_BUILD_BENCH=OFF
	cmake --build build/release --target jewel_game -j $(JOBS)
	./build/release/app/jewel_game $(if $(FRAMES),--frames $(FRAMES)) $(ARGS)

test:
	./scripts/setup.sh test
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DJEWEL_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) tsan
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_SHORT_SECONDS=$(FUZZ_SHORT_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh

# ThreadSanitizer build of the test executables (its own folder: it cannot share AddressSanitizer's), then the
# tests whose names are about threads.
tsan:
	./scripts/setup.sh test
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DJEWEL_SANITIZE_THREAD=ON -DJEWEL_BUILD_BENCH=OFF
	cmake --build build/tsan -j $(JOBS) --target $(TSAN_TARGETS)
	cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS) --timeout 300 -R '$(TSAN_TESTS)'

bench:
	./scripts/setup.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DJEWEL_BUILD_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
