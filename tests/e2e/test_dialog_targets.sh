#!/usr/bin/env bash
# The Dialog builder by its access keys (a combo box with two entries, the
# second moved up), then insertion targets placed with the real mouse and
# confirmed from the statement menu; Ctrl+S rests while the targets are
# being placed.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
DOC="$E2E_WORK/targets.exs"

launch
id=$(wait_window "$MAIN")
X=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
Y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')

# The Dialog builder on the empty second line.
key ctrl+End
key alt+s d
did=$(wait_window "Dialog関数")
DX=$(xwininfo -id "$did" | sed -n 's/.*Absolute upper-left X: *//p')
DY=$(xwininfo -id "$did" | sed -n 's/.*Absolute upper-left Y: *//p')
# The focus starts on テキストボックス; the arrow key chooses コンボボックス.
key Down
# Text1 and the list, inside their two frames (twips / 15).
xdotool mousemove $((DX + (165 + 120 + 135 + 600) / 15)) $((DY + (135 + 870 + 2550 + 150) / 15)) click 1
sleep 0.3
type_text "Tokyo"
key alt+a ctrl+a
type_text "Osaka"
key alt+a
xdotool mousemove $((DX + (165 + 120 + 150 + 600) / 15)) $((DY + (135 + 870 + 240 + 120) / 15)) click 1
sleep 0.3
key Down alt+u
shot dialog-builder
key alt+i
wait_no_window "Dialog関数"
expect_text $'edit=topic\nadd=Osaka\nadd=Tokyo\ndialog=combbox\ndata'

# Save it under a name, so that Ctrl+S would write without a dialog.
key alt+f a
wait_window "Brisvane拡張ショートカットファイルの保存" >/dev/null
type_text "$DOC"
key Return
wait_no_window "Brisvane拡張ショートカットファイルの保存"
assert_bytes "$DOC" 'edit=topic\r\nadd=Osaka\r\nadd=Tokyo\r\ndialog=combbox\r\ndata\r\n\r\n'

# Targets: title and topic, by the keyboard.
key alt+s i
wait_window "挿入場所の追加" >/dev/null
shot targets-dialog
key space Tab space Return
wait_window "挿入場所 - 情報" >/dev/null
key Return
wait_no_window "挿入場所 - 情報"
wait_no_window "挿入場所の追加"
xdotool windowactivate --sync "$id"
key alt+s
shot statement-menu-placing
key Escape Escape
# Click at the end of the first line (the toolbar is hidden: the editor
# starts right under the menu bar).
xdotool mousemove $((X + 400)) $((Y + 17 + 10)) click 1
sleep 0.3
key ctrl+End
type_text "x"
key BackSpace
key ctrl+s
sleep 0.5
assert_bytes "$DOC" 'edit=topic\r\nadd=Osaka\r\nadd=Tokyo\r\ndialog=combbox\r\ndata\r\n\r\n'
xdotool mousemove $((X + 400)) $((Y + 17 + 10)) click 1
sleep 0.3
# "OK(&O)" shares its letter with "nowpt関数(&O)", disabled now; O still
# confirms.
key alt+s
sleep 0.3
key o
sleep 0.5
key ctrl+s
wait_bytes "$DOC" 'edit=topic\r\nedit=title\r\nedit=topic\r\nadd=Osaka\r\nadd=Tokyo\r\ndialog=combbox\r\ndata\r\n\r\n'

key alt+f e
wait_exit
e2e_pass
