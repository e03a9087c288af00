#!/usr/bin/env bash
# Builds Kestrix and starts it. Arguments are passed on to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/configure.sh" "$root/build" -DKESTRIX_BUILD_TESTS=OFF
cmake --build "$root/build" --target kestrix
exec "$root/build/app/kestrix" "$@"
