#!/usr/bin/env bash
# The kill test of the recovery journal on a 50 MB document: typing killed
# with SIGKILL at random moments, each kill followed by a start that
# restores the work and saves it, checked byte for byte. Too long for the
# test run (each round opens, restores and saves 50 MB).
#
#   bench/typing_kills.sh BUILD [KILLS]     BUILD holds tests/brvn_typetool
set -euo pipefail
BUILD=${1:?build folder with the tests built}
export BRVN_TYPING_KILLS=${2:-10}
export BRVN_TYPING_MB=50
export BRVN_TYPING_WINDOW=${BRVN_TYPING_WINDOW:-30}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export LC_ALL=C.UTF-8
start=$(date +%s)
bash "$(dirname "$0")/../tests/app/test_typing_kills.sh" "$BUILD/tests/brvn_typetool"
echo "took $(($(date +%s) - start)) s"
