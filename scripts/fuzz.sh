#!/bin/sh
# Builds the fuzz targets (fuzz/<target>/) with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, then runs each on its corpus for a number of seconds.
# Usage: scripts/fuzz.sh [target...]        (default: every target; non-zero exit when one crashes)
#   FUZZ_SECONDS        run time of the JSON target (default 60)
#   FUZZ_SHORT_SECONDS  run time of each other target (default 12)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
targets=${*:-json xml save version media replies png bundle}

cxx=${FUZZ_CXX:-}
if [ -z "$cxx" ]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then cxx=$candidate; break; fi
  done
fi
[ -n "$cxx" ] || { echo "fuzz: clang++ not found" >&2; exit 2; }
cc=$(echo "$cxx" | sed 's/clang++/clang/')

echo "fuzz: building $targets with $cxx"
cmake -S "$root" -B "$out" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-O1 -g" -DJEWEL_FUZZ=ON -DJEWEL_BUILD_TESTS=OFF -DJEWEL_BUILD_BENCH=OFF >/dev/null
build_targets=""
for t in $targets; do build_targets="$build_targets jewel_${t}_fuzz"; done
# shellcheck disable=SC2086
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target $build_targets

failed=""
for t in $targets; do
  case "$t" in
    json) seconds=${FUZZ_SECONDS:-60}; max_len=8192 ;;
    png | bundle) seconds=${FUZZ_SHORT_SECONDS:-12}; max_len=65536 ;;
    *) seconds=${FUZZ_SHORT_SECONDS:-12}; max_len=4096 ;;
  esac
  # New inputs go to build/fuzz/corpus/<target>; the checked-in corpus is only read.
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
  echo "fuzz: running $t for ${seconds}s"
  if ! ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$out/fuzz/jewel_${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" \
      "$out/corpus/$t" "$root/fuzz/$t/corpus"; then
    failed="$failed $t"
  fi
done
[ -z "$failed" ] || { echo "fuzz: crashes in:$failed (inputs in $out/artifacts/)" >&2; exit 1; }
