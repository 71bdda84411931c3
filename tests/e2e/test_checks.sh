#!/usr/bin/env bash
# The statement checks and the preview in the real window: a file with
# errors, warnings and a note opens with its marks; the pointer on a mark
# and on a statement shows their tooltips; F8 selects the link's placeholder
# and typing replaces it; F5 shows the preview without taking the keys from
# the editor; the marks are switched off from the context menu and the
# choice lands in the second settings file, BRVN.ini keeping its lines.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
doc="$E2E_WORK/problems.exs"
cp "$(dirname "$0")/../fixtures/problems.exs" "$doc"
launch "$doc"
id=$(wait_window "$MAIN")
xdotool mousemove 1 1
shot marks

# The pointer resting on the unclosed brace of line 3, then on the text of
# line 6 (places in the window as the design geometry and fonts lay it out).
rest() {
  xdotool mousemove --window "$id" "$1" "$2"
  sleep 0.2
  xdotool mousemove --window "$id" $(($1 + 1)) "$2"
  sleep 1.5
}
rest 58 91
shot mark-tooltip
rest 200 156
shot statement-tooltip
xdotool mousemove 1 1

# From the start: the brace, the misspelt word, then the placeholder, which
# the typed context ID replaces.
key ctrl+h F8 F8 F8
shot f8-placeholder
type_text "idh_detail"

key F5
wait_until 10 has_window "プレビュー" || fail "no preview window"
shot preview
# The keys still reach the editor: the save writes the typed ID.
key ctrl+s
line5_saved() {
  [ "$(sed -n 5p "$doc")" = "$(printf 'textin={\x5culdb\x5ccf4\x5cfs22\x5cql \x8f\xda\x8d\xd7}{\x5cv* !JumpID(idh_detail)}\r')" ]
}
wait_until 10 line5_saved || fail "line 5 as saved: $(sed -n 5p "$doc" | od -c | head -3)"
cmp -s <(sed 5d "$doc") <(sed 5d "$(dirname "$0")/../fixtures/problems.exs") || fail "other lines changed by the save"

# The check item of the context menu, by its access key.
xdotool mousemove --window "$id" 300 400 click 3
sleep 0.8
shot context-menu
key m
wait_until 5 grep -q "ProblemMarks=#FALSE#" "$APP_DIR/BRVNExtra.ini" || fail "marks' choice not written"
shot marks-off

key alt+f e
wait_exit
[ "$(wc -l <"$APP_DIR/BRVN.ini")" = 17 ] || fail "BRVN.ini has $(wc -l <"$APP_DIR/BRVN.ini") lines"
e2e_pass
