#!/usr/bin/env bash
# The find bar as a person uses it: Ctrl+F, the text, Enter, Esc, and the
# typing goes on in the editor, through its filters. Ctrl+R replaces every
# match as one step of undo. The line numbers switched on from the editor's
# context menu are there at the next start.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
DOC="$E2E_WORK/find.exs"
# The second line: 'トピック topic
printf "edit=topic\r\n'\x83g\x83s\x83b\x83N topic\r\nTOPIC end\r\n" >"$DOC"

launch_with "$DOC"
id=$(wait_window "$MAIN")
key ctrl+f
type_text "topic"
# From the start: the first line's match, then the second line's.
key Return Return
shot find-bar
key Escape
type_text "Word"
key ctrl+s
wait_bytes "$DOC" "edit=topic\r\n'\x83g\x83s\x83b\x83N word\r\nTOPIC end\r\n"

# Replace all, whatever the case: two matches left.
key ctrl+r
type_text "X"
key alt+a
sleep 0.5
shot replace-row
key ctrl+s
wait_bytes "$DOC" "edit=X\r\n'\x83g\x83s\x83b\x83N word\r\nX end\r\n"
# One undo takes the replacing back.
key Escape ctrl+z ctrl+s
wait_bytes "$DOC" "edit=topic\r\n'\x83g\x83s\x83b\x83N word\r\nTOPIC end\r\n"

# The margin from the context menu, by its access key.
xdotool mousemove --window "$id" 200 150 click 3
sleep 0.5
shot context-menu
key l
sleep 0.3
key alt+f e
wait_exit
assert_bytes "$APP_DIR/BRVNExtra.ini" "LineNumbers=#TRUE#\r\nProblemMarks=#TRUE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n"
launch_with "$DOC"
wait_window "$MAIN" >/dev/null
shot line-numbers
key alt+f e
wait_exit
e2e_pass
