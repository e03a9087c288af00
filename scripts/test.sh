#!/usr/bin/env bash
# Builds everything and runs every test: the full suite, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer (the fault,
# crash and damaged-store tests, the replay of the fuzz corpora and
# regression inputs, and the window tests down to the window's teardown).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

"$root/scripts/configure.sh" "$root/build-test" -DKESTRIX_BUILD_TESTS=ON -DKESTRIX_BUILD_BENCH=ON
cmake --build "$root/build-test" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

BUILD_TYPE=Debug "$root/scripts/configure.sh" "$root/build-sanitize" -DKESTRIX_BUILD_TESTS=ON -DKESTRIX_SANITIZE=ON
cmake --build "$root/build-sanitize" -j "$jobs"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" 2>&1 | tee "$log"; then
  # LeakSanitizer's own tracer, which stops every thread for the leak check
  # at exit, now and then crashes after a test has passed: "Tracer caught
  # signal 11", a fault of the sanitizer (google/sanitizers#1353), not of the
  # program. When that is what every failure was, those tests run once more.
  failed=$(wc -l < "$root/build-sanitize/Testing/Temporary/LastTestsFailed.log")
  crashed=$(grep -c '^Tracer caught signal' "$log" || true)
  [ "$failed" -gt 0 ] && [ "$crashed" -eq "$failed" ] || exit 1
  echo "Only LeakSanitizer's tracer failed; running those tests again."
  ctest --test-dir "$root/build-sanitize" --output-on-failure --rerun-failed
fi
