#!/usr/bin/env bash
# Builds everything and runs every test: the full suite, then the GUI-free
# suites again under AddressSanitizer and UndefinedBehaviorSanitizer: core,
# platform and storage (the fault, crash and damaged-store tests) and the
# replay of the fuzz corpora and regression inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

"$root/scripts/configure.sh" "$root/build-test" -DKESTRIX_BUILD_TESTS=ON -DKESTRIX_BUILD_BENCH=ON
cmake --build "$root/build-test" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

BUILD_TYPE=Debug "$root/scripts/configure.sh" "$root/build-sanitize" -DKESTRIX_BUILD_TESTS=ON -DKESTRIX_SANITIZE=ON
cmake --build "$root/build-sanitize" -j "$jobs" \
  --target kestrix_core_tests kestrix_platform_tests kestrix_storage_tests kestrix_fuzz_replay_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure \
    -R '^kestrix_(core|platform|storage|fuzz_replay)_tests$'
