#!/usr/bin/env bash
# First start, typing, save as through the real dialog, the settings file,
# the next start with its placement, font and recent entry, and the closing
# question answered Cancel and No.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
DOC="$E2E_WORK/doc one.exs"

# First start: no settings file; the splash, then the centred main window.
[ ! -e "$APP_DIR/BRVN.ini" ] || fail "settings file before the first start"
launch
wait_for "xdotool search --onlyvisible --class brvn" 10 || fail "nothing shown at start"
id=$(wait_window "$MAIN")
shot first-start
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$WIDTH" -eq 634 ] && [ "$HEIGHT" -eq 511 ] || fail "first-start size ${WIDTH}x$HEIGHT"

# Type at the end of the start text and save as through the real dialog.
key ctrl+End
type_text "nowpc"
key Return
type_text "seltext"
key alt+f a
wait_window "Brisvane拡張ショートカットファイルの保存" >/dev/null
type_text "$DOC"
key Return
wait_no_window "Brisvane拡張ショートカットファイルの保存"
assert_bytes "$DOC" 'edit=topic\r\nnowpc\r\nseltext\r\n'

# Close: not modified, so no question; all seventeen lines are written.
key alt+f e
wait_exit
left=$(( (1280 - 633) / 2 * 15 ))
assert_bytes "$APP_DIR/BRVN.ini" "0\r\n$left\r\n\
$(sed -n 3p "$APP_DIR/BRVN.ini" | tr -d '\r')\r\n7665\r\n9510\r\n\"\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\"\r\n\
11.25\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n\"&1 $DOC\"\r\n\"&2 \"\r\n\"&3 \"\r\n\"&4 \"\r\n1\r\n\"\"\r\n"

# A changed placement and font survive the next start.
printf '0\r\n1500\r\n1200\r\n9000\r\n10500\r\n"\x82\x6c\x82\x72 \x96\xbe\x92\xa9"\r\n10.5\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n"&1 %s"\r\n"&2 "\r\n"&3 "\r\n"&4 "\r\n1\r\n""\r\n' "$DOC" >"$APP_DIR/BRVN.ini"
launch
id=$(wait_window "$MAIN")
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$WIDTH" -eq 700 ] && [ "$HEIGHT" -eq 600 ] || fail "restored size ${WIDTH}x$HEIGHT"
shot second-start

# Open the recent entry by its access key.
key ctrl+a Delete
key alt+f 1
wait_window "保存確認" >/dev/null
key alt+n
sleep 0.5
[ "$(editor_text)" = $'edit=topic\nnowpc\nseltext' ] || fail "recent entry not opened: $(clip_get)"

# The closing question: Cancel keeps the program, No ends it unsaved.
key ctrl+End
type_text "x"
key alt+f e
wait_window "保存確認" >/dev/null
shot close-question
key Escape
wait_no_window "保存確認"
kill -0 "$APP_PID" || fail "Cancel ended the program"
key alt+f e
wait_window "保存確認" >/dev/null
key alt+n
wait_exit
assert_bytes "$DOC" 'edit=topic\r\nnowpc\r\nseltext\r\n'
grep -q '^#TRUE#' "$APP_DIR/BRVN.ini" || fail "settings not written after No"
e2e_pass
