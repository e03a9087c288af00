#!/usr/bin/env bash
# Builds the libFuzzer programs with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each target for a set time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 300 s, every target)
# New inputs go to build-fuzz/found/<target>; an input that crashes, hangs or
# blows up memory is written to fuzz/findings/<target>/. Once the fault is
# fixed, move the input to fuzz/regressions/<target>/: the suite replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(RegFileReader Import ItemRowLine CsvFields ReadAmount ZipTable BitmapHeader)

"$root/scripts/install-deps.sh"
BUILD_TYPE=RelWithDebInfo "$root/scripts/configure.sh" "$build" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRIX_BUILD_FUZZ=ON -DKESTRIX_BUILD_TESTS=OFF
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  found="$build/found/$target"
  findings="$root/fuzz/findings/$target"
  mkdir -p "$found" "$findings"
  echo "== $target: $seconds s" >&2
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$found" "$root/fuzz/corpus/$target" \
      2> "$build/$target.log" || status=1
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)" "$build/$target.log" >&2 || true
  rmdir "$findings" 2>/dev/null || echo "   findings kept in $findings" >&2
done
exit $status
