#!/usr/bin/env bash
# The textin builder in the real window: a selected word becomes a formatted
# text statement, a line statement from page 2, and a page-4 dialog.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
BUILDER="textin関数ダイアログボックス"
launch
wait_window "$MAIN" >/dev/null

# Select the word "topic" with the keyboard and open the builder by access keys.
key ctrl+a Delete
type_text "edit=topic"
key End shift+Left shift+Left shift+Left shift+Left shift+Left
key alt+s t
wait_window "$BUILDER" >/dev/null
shot plain-page
key Return
wait_no_window "$BUILDER"
expect_text 'edit=textin={\fs22\cf4\f2\ql topic}'

# A line statement: page 2 by its access key, a box.
key Return alt+s t
wait_window "$BUILDER" >/dev/null
key alt+l
sleep 0.3
key alt+x
shot line-page
key Return
wait_no_window "$BUILDER"
expect_text $'edit=textin={\\fs22\\cf4\\f2\\ql topic}\ntextin=\\pard\\box\\brdrsh \\par\\pard'

# Page 4 hands over to the line-spacing dialog.
key Return alt+s t
wait_window "$BUILDER" >/dev/null
key alt+e
sleep 0.3
shot other-page
# "行間設定..." has no access key: click it.
id=$(window_id "$BUILDER")
xdotool mousemove --window "$id" 255 72 click 1
wait_window "行間設定" >/dev/null
shot line-spacing
key Return
wait_no_window "行間設定"
expect_text $'edit=textin={\\fs22\\cf4\\f2\\ql topic}\ntextin=\\pard\\box\\brdrsh \\par\\pard\ntextin=\\sl300 \nseltext\ntextin=\\par\\pard'

key alt+f e
wait_window "保存確認" >/dev/null
key alt+n
wait_exit
e2e_pass
