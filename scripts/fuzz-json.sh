#!/bin/sh
# The JSON fuzz target alone (see fuzz.sh). Usage: scripts/fuzz-json.sh [seconds] [diff]   (default 60)
# With "diff" the target is the differential one: the parser against the earlier parser kept in
# fuzz/json/LandedParser.cpp (same trees, same errors); FUZZ_RUNS=n stops it after n inputs.
set -eu
seconds=${1:-60}
[ "${2:-}" = diff ] || FUZZ_SECONDS=$seconds exec "$(dirname "$0")/fuzz.sh" json

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
mkdir -p "$out/corpus/json" "$out/artifacts/json"
cxx=${FUZZ_CXX:-}
if [ -z "$cxx" ]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then cxx=$candidate; break; fi
  done
fi
[ -n "$cxx" ] || { echo "fuzz-json: clang++ not found" >&2; exit 2; }

sources="$root/fuzz/json/JsonDiffFuzz.cpp $root/fuzz/json/LandedParser.cpp"
for f in "$root"/foundation/json/*.cpp; do sources="$sources $f"; done
echo "fuzz-json: building the differential target with $cxx"
# The node pool stays on under the sanitizers here, so fuzzing covers it too.
# shellcheck disable=SC2086
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer -ffp-contract=off \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -DJEWEL_JSON_POOL_FORCE=1 -I"$root" $sources -o "$out/json_diff_fuzz"
echo "fuzz-json: running for ${seconds}s"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
"$out/json_diff_fuzz" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$out/artifacts/json/" \
  "$out/corpus/json" "$root/fuzz/json/corpus"
