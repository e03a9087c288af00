#!/usr/bin/env bash
# The long crash run: saves documents in a child process and kills it with
# SIGKILL at random moments, KILLS times (default 1000), checking after each
# kill that the store opens, passes SQLite's integrity check and holds every
# document whole. Prints the figures; exits non-zero on any damaged store,
# mixed document or lost save.
#   scripts/crash-run.sh [BUILD_DIR]     (KILLS=n, SEED=n to repeat a run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -f "$build/build.ninja" ] || "$root/scripts/configure.sh" "$build" -DKESTRIX_BUILD_TESTS=ON
cmake --build "$build" --target kestrix_storage_tests
env KESTRIX_CRASH_KILLS="${KILLS:-1000}" ${SEED:+KESTRIX_CRASH_SEED=$SEED} \
  "$build/tests/storage/kestrix_storage_tests" --gtest_filter='CrashTest.*' --gtest_brief=1
