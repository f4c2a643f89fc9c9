#!/usr/bin/env bash
# Builds Kronvakt's Debian package: a Release build for /usr without the tests,
# hardened (see CMakeLists.txt), and its .deb made by CPack. This is the one
# recipe: the README gives it to users and scripts/package_check.sh checks
# what it makes.
#   bash scripts/build_package.sh [BUILD_DIR]     (default: build-package/)
# Prints the .deb's path last. Needs cmake, ninja-build, g++, Qt 6's
# development packages (scripts/common.sh lists them) and dpkg-dev.
set -euo pipefail
repo_root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$repo_root/build-package}

cmake -S "$repo_root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKRONVAKT_TESTS=OFF -DKRONVAKT_BENCH=OFF -DKRONVAKT_FUZZ=OFF -DKRONVAKT_HARDENING=ON
cmake --build "$out"
rm -f "$out"/kronvakt_*.deb
(cd "$out" && cpack -G DEB)
ls "$out"/kronvakt_*.deb
