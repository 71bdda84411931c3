#!/usr/bin/env bash
# The toolbar's save button on a new document (the save-as dialog), then on
# a document with a file (a plain save), and its tooltip when hovered.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
SAVE_AS="Brisvane拡張ショートカットファイルの保存"
DOC="$E2E_WORK/toolbar.exs"

launch
id=$(wait_window "$MAIN")
# The client area's place on the screen (xdotool's own figure counts the
# title bar twice under openbox).
X=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
Y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
# Button 3 of Toolbar1: the buttons are 23 pixels wide from the toolbar's
# left edge; the toolbar (24 high) lies under the menu bar (17 high here).
button3_x=$((X + 1 + 2 * 23 + 11))
button3_y=$((Y + 17 + 12))

# Whether the program shows a tooltip window.
tooltip_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class brvn 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && return 0
  done
  return 1
}
hover_button3() {
  xdotool mousemove $((X + 300)) $((Y + 200))
  sleep 0.3
  xdotool mousemove "$button3_x" "$button3_y"
  sleep 0.2
  xdotool mousemove "$((button3_x + 1))" "$button3_y"
  wait_until 10 tooltip_shown || fail "no tooltip over button 3"
}

key ctrl+End
type_text "nowpc"
hover_button3
shot tooltip-new-document
xdotool click 1
wait_window "$SAVE_AS" >/dev/null
type_text "$DOC"
key Return
wait_no_window "$SAVE_AS"
assert_bytes "$DOC" 'edit=topic\r\nnowpc\r\n'

# Now the document has a file: the button saves without a dialog.
xdotool windowactivate --sync "$id"
key ctrl+End Return
type_text "nowpt"
hover_button3
shot tooltip-with-file
xdotool click 1
wait_bytes "$DOC" 'edit=topic\r\nnowpc\r\nnowpt\r\n'
lacks_window "$SAVE_AS" || fail "a dialog opened for a document with a file"

key alt+f e
wait_exit
e2e_pass
