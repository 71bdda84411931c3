# Helpers for the real-window tests: an X server of our own, the real program
# copied into a temporary folder (its program folder), keys and the clipboard
# driven as a person would. Source it from a test script; the test gets the
# program's path as its first argument.
set -euo pipefail

E2E_PROGRAM=${1:?program path}
E2E_NAME=$(basename "$0" .sh)
E2E_OUT=${E2E_OUT:-$PWD/e2e-output}
mkdir -p "$E2E_OUT"
E2E_WORK=$(mktemp -d)
E2E_PIDS=()
APP_PID=""

e2e_cleanup() {
  local pid
  for pid in ${APP_PID:-} "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  # The X server must be gone before the next test starts one: a server that
  # is still shutting down keeps its display number, and the next test's
  # clients would reach it and lose their window manager with it.
  for pid in "${E2E_PIDS[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ "${E2E_FAILED:-0}" = 1 ] && [ -s "$E2E_WORK/openbox.log" ]; then
    sed "s/^/  openbox: /" "$E2E_WORK/openbox.log" >&2
  fi
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
  E2E_FAILED=1
  echo "FAIL [$E2E_NAME]: $*" >&2
  import -window root "$E2E_OUT/$E2E_NAME-failure.png" 2>/dev/null || true
  xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2 || true
  exit 1
}

# Waits up to $2 seconds (default 15) for the command $1 to succeed.
wait_for() {
  local what=$1 timeout=${2:-15} i
  for ((i = 0; i < timeout * 10; i++)); do
    if eval "$what" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

start_x() {
  # Xvfb takes a free display itself and names it: picking one beforehand
  # races with other test runs on the machine starting theirs.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_WORK/display" >/dev/null 2>&1 &
  local xvfb=$!
  E2E_PIDS+=($xvfb)
  wait_for "[ -s '$E2E_WORK/display' ]" 20 || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '\n' <"$E2E_WORK/display")"
  wait_for "xdpyinfo" 20 || fail "Xvfb did not start"
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended at once"
  # Now and then openbox cannot open a display that xdpyinfo has just
  # reached; it then ends at once. Start it again until one stays.
  local wm attempt
  for attempt in 1 2 3 4 5; do
    openbox >"$E2E_WORK/openbox.log" 2>&1 &
    wm=$!
    wait_for "! kill -0 $wm || xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window" 20
    # The check window appears before openbox manages windows; give it a moment.
    sleep 1
    if kill -0 "$wm" 2>/dev/null; then
      E2E_PIDS+=($wm)
      break
    fi
    wm=""
    sleep 0.5
  done
  [ -n "$wm" ] || fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
  export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # Work that another run of the program left unsaved in the user's cache
  # would be offered at every start here.
  export XDG_CACHE_HOME="$E2E_WORK/cache"
}

# A fresh program folder holding a copy of the program.
APP_DIR="$E2E_WORK/app"
mkdir -p "$APP_DIR"
cp "$E2E_PROGRAM" "$APP_DIR/brvn"

WIZARD="新規ショートカット作成ウィザード"

# Starts the program with the given arguments and leaves it as it comes up.
launch_with() {
  (cd / && exec env -u QT_QPA_PLATFORM "$APP_DIR/brvn" "$@") >"$E2E_WORK/app.log" 2>&1 &
  APP_PID=$!
}

# A start without a file opens the new-shortcut wizard first; the tests that
# work on the start document close it as a person would, with Esc.
launch() {
  launch_with "$@"
  if [ $# -eq 0 ]; then
    close_wizard
  fi
}

close_wizard() {
  wait_window "$WIZARD" >/dev/null
  key Escape
  wait_no_window "$WIZARD"
}

# The id of the visible window whose title is exactly $1.
window_id() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

is_managed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }
has_window() { [ -n "$(window_id "$1")" ]; }
lacks_window() { [ -z "$(window_id "$1")" ]; }

# Waits up to $1 seconds for the command in the remaining arguments.
wait_until() {
  local timeout=$1 i
  shift
  for ((i = 0; i < timeout * 10; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

wait_window() {
  local title=$1 timeout=${2:-20}
  wait_until "$timeout" has_window "$title" || fail "no window titled '$title'"
  local id
  id=$(window_id "$title")
  # Keys reach a window reliably only once the window manager manages it.
  if ! wait_until 10 is_managed "$id"; then
    xprop -id "$id" WM_NAME _NET_FRAME_EXTENTS WM_STATE _NET_WM_STATE >&2 || true
    xwininfo -id "$id" -children 2>&1 | sed -n 1,8p >&2 || true
    xdotool search --name "^$title\$" >&2 || true
    pgrep -a openbox >&2 || echo "openbox is not running" >&2
    fail "window '$title' is not managed by the window manager"
  fi
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  sleep 0.3
  echo "$id"
}

wait_no_window() {
  wait_until "${2:-15}" lacks_window "$1" || fail "window '$1' is still there"
}

wait_exit() {
  wait_for "! kill -0 $APP_PID" "${1:-15}" || fail "the program did not end"
  APP_PID=""
}

key() {
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.15
  done
}

type_text() {
  xdotool type --delay 30 "$1"
  sleep 0.2
}

clip_set() {
  printf '%s' "$1" | xclip -selection clipboard -i
  sleep 0.2
}

clip_get() {
  xclip -selection clipboard -o 2>/dev/null
}

shot() {
  sleep 0.3
  import -window root "$E2E_OUT/$E2E_NAME-$1.png"
}

# Compares a file's bytes with printf-escaped text.
assert_bytes() {
  local file=$1 expected=$2
  [ -f "$file" ] || fail "$file does not exist"
  if ! cmp -s "$file" <(printf "$expected"); then
    echo "expected:" >&2; printf "$expected" | od -c | head -20 >&2
    echo "actual:" >&2; od -c "$file" | head -20 >&2
    fail "bytes of $file differ"
  fi
}

# The editor's whole text, through select-all and the editor's own copy.
E2E_NO_COPY="(the editor's copy did not happen)"
clip_changed() { [ "$(clip_get)" != "$E2E_NO_COPY" ]; }
editor_text() {
  clip_set "$E2E_NO_COPY"
  key ctrl+a ctrl+c
  wait_until 5 clip_changed || true
  clip_get
}

# Checks the editor's whole text (line breaks as LF), then leaves the caret
# at the end.
expect_text() {
  local got
  got=$(editor_text)
  [ "$got" = "$1" ] || fail "editor holds '$got', expected '$1'"
  key End
}

# Waits until a file holds the printf-escaped bytes (a save is written a
# moment after its key), then compares them, showing both when they differ.
bytes_are() { [ -f "$1" ] && cmp -s "$1" <(printf "$2"); }
wait_bytes() {
  wait_until "${3:-10}" bytes_are "$1" "$2" || assert_bytes "$1" "$2"
}

e2e_pass() {
  echo "PASS [$E2E_NAME]"
}
