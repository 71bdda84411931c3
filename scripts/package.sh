#!/usr/bin/env bash
# Builds the Debian package from a Release build of what it installs (the
# program, its help, icons, manual pages; not the tests):
# build/package/brvn_<version>_<arch>.deb, or <folder>/package/... for the
# build folder given as the first argument.
# Needs the Debian packages build-essential, cmake, ninja-build, qt6-base-dev,
# qt6-base-dev-tools, qt6-svg-dev and libgl-dev (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j 2 --target brvn_installed
(cd "$build" && cpack -G DEB -B "$PWD/package" >/dev/null)
ls "$build"/package/brvn_*.deb
