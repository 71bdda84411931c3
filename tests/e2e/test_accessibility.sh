#!/usr/bin/env bash
# The program as a screen reader reads it, through the desktop's
# accessibility bus (at-spi2-core, read with pyatspi) on a session bus of
# the test's own: every window opened with its keys and walked for controls
# without a name, named by their value alone, or taking a choice without an
# action; a colour picked in the textin builder by keyboard alone; the
# preview's rows read and moved through with the arrow keys.
source "$(dirname "$0")/lib.sh"
start_x

PYTHON=/usr/bin/python3
for tool in dbus-daemon "$PYTHON" /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
"$PYTHON" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (scripts/setup.sh installs python3-pyatspi)"

# The forked bus keeps its output open: into a file, or a reader of a pipe
# (the test runner) would wait for it.
dbus-daemon --session --fork --address="unix:path=$E2E_WORK/bus" \
  --print-address=1 --print-pid=1 >"$E2E_WORK/bus.out" 2>&1 </dev/null ||
  fail "no session bus: $(cat "$E2E_WORK/bus.out")"
E2E_PIDS+=($(sed -n 2p "$E2E_WORK/bus.out"))
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$E2E_WORK/bus.out")
# The accessibility bus beside it, with its registry; the program speaks to
# it whether or not a screen reader asked the desktop to turn it on.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
a11y_bus_ready() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | grep -q unix
}
wait_until 20 a11y_bus_ready || fail "no accessibility bus: $(cat "$E2E_WORK/at-spi.log")"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

walk() {
  "$PYTHON" "$(dirname "$0")/accessibility_walk.py" "$1" "$E2E_OUT" || fail "the walk of '$1' found problems (above)"
}
# Ends the program, not saving what the walk changed.
quit() {
  wait_for "! kill -0 $APP_PID || has_window 保存確認" 15 || true
  if has_window "保存確認"; then
    wait_window "保存確認" >/dev/null
    key alt+n
  fi
  wait_exit
}

DOC="$E2E_WORK/statements.exs"
printf 'edit=topic\r\ntextin={\\b bold}\r\nnowpc\r\ntextin={\\i italic}\r\ntextin={plain}\r\n' >"$DOC"
launch_with "$DOC"
walk main
quit
assert_bytes "$DOC" 'edit=topic\r\ntextin={\\b bold}\r\nnowpc\r\ntextin={\\i italic}\r\ntextin={plain}\r\n'

printf 'edit=title\r\n' >"$E2E_WORK/other.exs"
launch_with "$DOC" / "$E2E_WORK/other.exs"
walk chooser
quit
e2e_pass
