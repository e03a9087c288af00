#!/usr/bin/env bash
# Builds the Debian package of Kestrix into build-package/:
# scripts/package.sh  ->  build-package/kestrix_<version>-1_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/configure.sh" "$root/build-package" -DKESTRIX_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$root/build-package"
(cd "$root/build-package" && cpack -G DEB)
