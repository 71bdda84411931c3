#!/usr/bin/env bash
# Sets up the machine, builds the editor and runs every test: the core and
# window tests offscreen, then the real-window tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
ctest --output-on-failure -j 2
