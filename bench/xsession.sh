# Sourced by the benchmark scripts: an X server of their own (Xvfb) with a
# window manager (openbox), so windows are shown, managed and painted as on a
# desktop. Both end with the script.
BENCH_X_PIDS=()
BENCH_X_WORK=$(mktemp -d)

bench_x_stop() {
  local pid
  for pid in "${BENCH_X_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${BENCH_X_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$BENCH_X_WORK"
}

bench_x_start() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$BENCH_X_WORK/display" >/dev/null 2>&1 &
  BENCH_X_PIDS+=($!)
  local i
  for ((i = 0; i < 200; i++)); do [ -s "$BENCH_X_WORK/display" ] && break; sleep 0.1; done
  [ -s "$BENCH_X_WORK/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$BENCH_X_WORK/display")"
  for ((i = 0; i < 200; i++)); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  local attempt wm
  for attempt in 1 2 3 4 5; do
    openbox >/dev/null 2>&1 &
    wm=$!
    for ((i = 0; i < 100; i++)); do
      kill -0 "$wm" 2>/dev/null || break
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
      sleep 0.1
    done
    sleep 1
    if kill -0 "$wm" 2>/dev/null; then BENCH_X_PIDS+=($wm); break; fi
    wm=""
  done
  [ -n "$wm" ] || { echo "openbox did not start" >&2; return 1; }
  export XDG_RUNTIME_DIR="$BENCH_X_WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}
