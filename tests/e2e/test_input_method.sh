#!/usr/bin/env bash
# Japanese typing through a real input method (fcitx5 with anthy, the Qt
# frontend) in the real window: conversion at the caret and its candidate
# list, composing that is cancelled leaves the document unmodified, the
# capital filter on committed text, a statement from the toolbar while a word
# is being composed, the Japanese-input toggle unchecked and checked again
# while the input method is on, and the find bar, the comment box and a
# builder's text box taking Japanese while the editor keeps it out;
# completion's list as the author types and never for the toolbar's keys or
# a composition; a statement typed full-width put right by its fix.
source "$(dirname "$0")/lib.sh"
start_x

# The input method on a session bus of the test's own, with a profile of its
# own: the US keyboard and anthy, Ctrl+Space switching between them.
for tool in dbus-daemon dbus-send fcitx5 fcitx5-remote; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
IM_HOME="$E2E_WORK/im-home"
mkdir -p "$IM_HOME/config/fcitx5"
cat >"$IM_HOME/config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=anthy

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=anthy
Layout=

[GroupOrder]
0=Default
EOF
cat >"$IM_HOME/config/fcitx5/config" <<'EOF'
[Hotkey/TriggerKeys]
0=Control+space
EOF
# Anthy keeps what it learns in ~/.anthy of the user's real home, whatever
# HOME says. The test commits only first candidates, so what it learns never
# changes the order it finds them in.
# The forked bus keeps its output open: into a file, or a reader of a pipe
# (the test runner) would wait for it.
dbus-daemon --session --fork --address="unix:path=$E2E_WORK/bus" \
  --print-address=1 --print-pid=1 >"$E2E_WORK/bus.out" 2>&1 </dev/null ||
  fail "no session bus: $(cat "$E2E_WORK/bus.out")"
E2E_PIDS+=($(sed -n 2p "$E2E_WORK/bus.out"))
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$E2E_WORK/bus.out")
(HOME="$IM_HOME" XDG_CONFIG_HOME="$IM_HOME/config" XDG_DATA_HOME="$IM_HOME/data" \
  exec fcitx5 --disable all --enable dbus,dbusfrontend,xcb,classicui,keyboard,anthy) \
  >"$E2E_WORK/fcitx5.log" 2>&1 &
E2E_PIDS+=($!)
# Anything asked before fcitx5 owns its name would make the bus start a
# second one.
im_ready() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 | grep -q 'boolean true'
}
wait_until 20 im_ready || fail "fcitx5 did not start: $(cat "$E2E_WORK/fcitx5.log")"
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx

# The state of the focused input context: 0 none, 1 off, 2 on.
im_is() { [ "$(fcitx5-remote)" = "$1" ]; }
im_on() {
  key ctrl+space
  wait_until 10 im_is 2 || fail "the input method did not turn on (state $(fcitx5-remote))"
}
# The input method's own window under the word: the candidate list.
candidates_shown() {
  local w
  w=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Fcitx5 Input Window".*/\1/p' | head -1)
  [ -n "$w" ] && xwininfo -id "$w" | grep -q IsViewable
}
# Whether the main window's picture differs from the file $1 by more than
# the caret's blinking.
looks_changed() {
  local now="$E2E_WORK/now.png" n
  import -window "$id" "$now"
  n=$(compare -metric AE "$1" "$now" null: 2>&1 || true)
  [ "${n%%.*}" -gt 60 ]
}

# Types through the input method and waits for the composition to show:
# the input method answers on its own time, a click does not wait for it.
compose() {
  import -window "$id" "$E2E_WORK/before.png"
  type_text "$1"
  wait_until 10 looks_changed "$E2E_WORK/before.png" || fail "no composition of '$1' at the caret"
}
# A menu of the program's is open: a window of its own that the window
# manager leaves alone.
menu_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class brvn 2>/dev/null); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# The completion list beside the caret is, as a menu is, a window of the
# program's that the window manager leaves alone.
popup_shown() { menu_shown; }

MAIN="Brisvane Shortcut Editor"
DOC="$E2E_WORK/japanese.exs"
printf 'edit=topic\r\n' >"$DOC"

# Saves with Ctrl+S and waits for the file to hold printf-escaped bytes.
saved_as() {
  key ctrl+s
  wait_until 10 cmp -s "$DOC" <(printf "$1") || assert_bytes "$DOC" "$1"
}
start() {
  launch_with "$DOC"
  id=$(wait_window "$MAIN")
  X=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
}
# 編集 on the menu bar, by the mouse: keys would go to the input method
# while a word is being composed.
click_edit_menu() {
  xdotool mousemove $((X + 108)) $((Y + 8)) click 1
  wait_until 10 menu_shown || fail "the Edit menu did not open"
}
# The toolbar's nowpc button: fifteen buttons of 23 pixels and three
# separators of 5 before it; the toolbar lies under the 17-pixel menu bar.
click_nowpc() {
  xdotool mousemove $((X + 1 + 15 * 23 + 3 * 5 + 11)) $((Y + 17 + 12)) click 1
  sleep 0.3
}

start
key alt+e j
im_on

# Composing at the caret, then the candidate list under the word; Esc twice
# gives the conversion up. Nothing was committed, so closing asks nothing.
key ctrl+End
compose "nihongo"
shot composition
key space space
wait_until 10 candidates_shown || fail "no candidate list"
shot candidates
key Escape Escape
wait_for '! candidates_shown' 10 || fail "the candidate list stayed"
key alt+f e
wait_for '! kill -0 $APP_PID || has_window 保存確認' 10 || true
if has_window "保存確認"; then
  key alt+c
  fail "composing alone marked the document modified"
fi
wait_exit
assert_bytes "$DOC" 'edit=topic\r\n'

start
key alt+e j
im_on

# Conversion: nihongo, Space, Return gives 日本語 at the caret.
key ctrl+a Delete
type_text "nihongo"
key space Return
saved_as '\x93\xfa\x96\x7b\x8c\xea\r\n'

# The capital filter acts on committed text too: Shift+A bc through the
# input method arrives lower case.
key ctrl+a Delete
key shift+a
type_text "bc"
key Return
saved_as 'abc\r\n'

# A statement from the toolbar while か is being composed goes behind it.
key ctrl+a Delete
compose "ka"
click_nowpc
type_text "ki"
key Return
saved_as '\x82\xa9nowpc\x82\xab\r\n'

# Unchecking the toggle while さ is being composed commits it and closes
# the input method for the editor: what follows arrives as typed.
key ctrl+a Delete
compose "sa"
click_edit_menu
key j
type_text "ta"
key Return Right
type_text "ha"
saved_as '\x82\xb3ta\r\nha\r\n'

# Checked again, the input method (still on) has the first key already.
key ctrl+a Delete
key alt+e j
type_text "mamo"
key Return
saved_as '\x82\xdc\x82\xe0\r\n'

# Unchecked: the editor keeps Japanese out while the find bar, the comment
# box and the textin builder's text box take it.
key alt+e j
key End
type_text "ka"
saved_as '\x82\xdc\x82\xe0ka\r\n'
key ctrl+f
type_text "mo"
key Return Return
shot find-bar
key Escape
type_text "x"
saved_as '\x82\xdcxka\r\n'

key ctrl+End Return alt+s apostrophe
wait_window "'関数" >/dev/null
im_on
type_text "ki"
key Return Return
wait_no_window "'関数"
saved_as '\x82\xdcxka\r\n\x27\x82\xab\r\n'

key Return alt+s t
builder=$(wait_window "textin関数ダイアログボックス")
# Its text box, right of the two buttons, by the mouse.
BX=$(xwininfo -id "$builder" | sed -n 's/.*Absolute upper-left X: *//p')
BY=$(xwininfo -id "$builder" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove $((BX + 219)) $((BY + 176)) click 1
sleep 0.3
im_on
type_text "ku"
key Return
shot builder
key Return
wait_no_window "textin関数ダイアログボックス"
saved_as '\x82\xdcxka\r\n\x27\x82\xab\r\ntextin={\\fs22\\cf4\\f2\\ql \x82\xad}\r\n'

# Completion, with Japanese input still kept out of the editor: "\c" lists
# the sixteen colours (the sixteenth is the last: one more Down stays on
# it), Enter writes the chosen one, a capital typed on arrives lowered.
key ctrl+a Delete
type_text 'textin={\c'
wait_until 10 popup_shown || fail "no completion list after \\c"
shot completion
key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
key Return
wait_for '! popup_shown' 10 || fail "the completion list stayed after Enter"
key space backslash shift+u
wait_until 10 popup_shown || fail "no completion list after a capital"
key Escape
saved_as 'textin={\\cf16 \\u\r\n'
# A toolbar statement's keys open no list.
key ctrl+a Delete
click_nowpc
saved_as 'nowpc\r\n'
popup_shown && fail "a toolbar statement opened the completion list"

# A statement typed with the input method on comes out full-width (F9 is
# the input method's full-width latin): marked, and put right by Ctrl+.;
# while it is composed no completion list appears.
key ctrl+a Delete
key alt+e j
im_is 2 || im_on
compose "nowpc"
popup_shown && fail "the completion list opened during composition"
key F9 Return
saved_as '\x82\x8e\x82\x8f\x82\x97\x82\x90\x82\x83\r\n'
key alt+e j
key ctrl+period
saved_as 'nowpc\r\n'

key alt+f e
wait_exit
e2e_pass
