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
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
