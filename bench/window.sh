#!/usr/bin/env bash
# Runs brvn_bench in real windows: an X server and a window manager of its
# own, Qt's xcb platform. Arguments go to brvn_bench (--sizes 5,50 ...);
# BENCH_PROGRAM names another benchmark of the folder (brvn_longline_bench).
#   bench/window.sh BUILD_DIR [brvn_bench options]
set -euo pipefail
build=${1:?build folder with bench/brvn_bench}
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
trap bench_x_stop EXIT
bench_x_start
"$build/bench/${BENCH_PROGRAM:-brvn_bench}" "$@"
