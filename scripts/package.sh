#!/usr/bin/env bash
# Builds the Debian package from a Release build: build/brvn_<version>_<arch>.deb.
# Run scripts/setup.sh first on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j 2
(cd "$build" && cpack -G DEB -B "$PWD/package" >/dev/null)
ls "$build"/package/brvn_*.deb
