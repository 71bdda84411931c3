#!/usr/bin/env bash
# How a document arrives: a file named on the command line, two files and the
# chooser, a start without a file and the wizard, the new-shortcut command,
# and drops from another program (files, then text that is refused).
source "$(dirname "$0")/lib.sh"
DRAGSOURCE=${E2E_DRAGSOURCE:?the drag-source program}
start_x
MAIN="Brisvane Shortcut Editor"
CHOOSER="複数のドラッグ＆ドロップされたファイル"
METHOD="新規ショートカット作成方法の選択"

A="$E2E_WORK/first file.exs"
B="$E2E_WORK/second.exs"
# Bytes that are not valid in the code page and a lone LF: kept as they are.
printf "edit=topic\r\n\x80\xa0 stray\r\nlone\nLF\r\n'\x93\xfa\x96\x7b\r\n" >"$A"
cp "$A" "$E2E_WORK/first.orig"
printf 'seltext\r\n' >"$B"

# Clicks at x,y inside the window $1 (pixels from its top left).
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# Ends the program through the menu; a modified document would ask first.
end_unmodified() {
  key alt+f e
  wait_exit
}

# One file, a path with a space, on the command line: loaded before the
# main window appears, unmodified, and saved byte for byte with Ctrl+S.
launch_with "$A"
wait_window "$MAIN" >/dev/null
lacks_window "$WIZARD" || fail "the wizard opened despite a file"
got=$(editor_text)
case "$got" in
  edit=topic*"'日本") ;;
  *) fail "the file's text is not in the editor: '$got'" ;;
esac
shot file-argument
key ctrl+s
sleep 0.5
cmp -s "$A" "$E2E_WORK/first.orig" || fail "Ctrl+S changed the bytes: $(od -c "$A" | head)"
end_unmodified

# Two files: the chooser, the second chosen with the keys.
launch_with "$A" / "$B"
wait_window "$CHOOSER" >/dev/null
lacks_window "$MAIN" || fail "the main window is shown before the chooser closed"
shot chooser
key End Return
wait_no_window "$CHOOSER"
wait_window "$MAIN" >/dev/null
expect_text "seltext"
end_unmodified

# No file: the wizard, title and topic checked on page 2, finished.
launch_with
id=$(wait_window "$WIZARD")
lacks_window "$MAIN" || fail "the main window is shown before the wizard closed"
shot wizard-0
key Return
key Return
shot wizard-2
click_in "$id" 28 71    # タイトルに挿入
click_in "$id" 148 71   # トピックに挿入
shot wizard-2-checked
key alt+o
wait_no_window "$WIZARD"
wait_window "$MAIN" >/dev/null
expect_text $'\'作成者：Brisvaneユーザー\nedit=title\nedit=topic'

# Ctrl+N, Yes, a blank page.
key ctrl+n
wait_window "新規ショートカットの作成" >/dev/null
shot new-question
key alt+y
mid=$(wait_window "$METHOD")
shot method
click_in "$mid" 36 43   # 空白ページ
key Return
wait_no_window "$METHOD"
expect_text "edit=topic"
shot blank-page
# A blank page is unmodified: closing asks nothing.
end_unmodified

# Drops from another program onto the editor.
launch_with "$B"
main=$(wait_window "$MAIN")
eval "$(xdotool getwindowgeometry --shell "$main")"
target_x=$((X + WIDTH / 2))
target_y=$((Y + HEIGHT / 2))

# Drags from the drag source's window to the middle of the editor.
drag_to_editor() {
  local source_id sx sy i
  source_id=$(wait_window dragsource)
  eval "$(xdotool getwindowgeometry --shell "$source_id")"
  sx=$((X + 100))
  sy=$((Y + 50))
  xdotool mousemove --sync "$sx" "$sy"
  xdotool mousedown 1
  sleep 0.3
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((sx + (target_x - sx) * i / 8)) $((sy + (target_y - sy) * i / 8))
    sleep 0.1
  done
  xdotool mousemove --sync $((target_x + 2)) $((target_y + 2))
  sleep 0.5
  xdotool mouseup 1
}

"$DRAGSOURCE" "$A" "$B" >"$E2E_WORK/drag1.log" 2>&1 &
source_pid=$!
E2E_PIDS+=($source_pid)
drag_to_editor
wait_window "$CHOOSER" >/dev/null
shot dropped-files
wait_for "grep -q 'dropped: copy' '$E2E_WORK/drag1.log'" 10 || fail "the drop of files was not taken as a copy: $(cat "$E2E_WORK/drag1.log")"
key Escape
wait_no_window "$CHOOSER"
expect_text "seltext"
kill "$source_pid"
wait_no_window dragsource

"$DRAGSOURCE" --text "nowpc" >"$E2E_WORK/drag2.log" 2>&1 &
text_pid=$!
E2E_PIDS+=($text_pid)
drag_to_editor
wait_for "grep -q 'dropped: ' '$E2E_WORK/drag2.log'" 10 || fail "the text drag did not end"
grep -q 'dropped: ignore' "$E2E_WORK/drag2.log" || fail "the editor took dragged text: $(cat "$E2E_WORK/drag2.log")"
lacks_window "$CHOOSER" || fail "a chooser after dragged text"
wait_window "$MAIN" >/dev/null
expect_text "seltext"
kill "$text_pid"
wait_no_window dragsource

# A name as an old archive unpacks it, code page 932 bytes: the drop names
# the very file, which opens.
OLD="$E2E_WORK/"$'\x93\xfa\x96\x7b'".exs"
printf 'edit=title\r\n' >"$OLD"
"$DRAGSOURCE" "$OLD" >"$E2E_WORK/drag3.log" 2>&1 &
E2E_PIDS+=($!)
drag_to_editor
wait_for "grep -q 'dropped: copy' '$E2E_WORK/drag3.log'" 10 || fail "the drop of a code page 932 name was not taken: $(cat "$E2E_WORK/drag3.log")"
sleep 1
lacks_window "エラー" || fail "the dropped code page 932 name was not found"
wait_window "$MAIN" >/dev/null
expect_text "edit=title"
end_unmodified
e2e_pass
