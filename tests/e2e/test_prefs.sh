#!/usr/bin/env bash
# The editor font chosen by keyboard reaches BRVN.ini and the next start;
# a name registered in the About box is written to UserName.ini.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"

launch
id=$(wait_window "$MAIN")
# 設定(&E) shares E with 編集(&E): the second Alt+E, after Esc, reaches it.
key alt+e Escape alt+e f
wait_window "フォントの指定" >/dev/null
# The font box: two entries down from ＭＳ ゴシック is ＭＳ 明朝; the size
# list: one down from 11 is 12; then bold.
key Down Down Tab Down Tab space
shot font-dialog
key Return
wait_no_window "フォントの指定"
key alt+f e
wait_exit
line() { sed -n "${1}p" "$APP_DIR/BRVN.ini" | tr -d '\r'; }
[ "$(sed -n 6p "$APP_DIR/BRVN.ini" | od -An -tx1 | tr -d ' \n')" = "22826c82722096be92a9220d0a" ] \
  || fail "font name line: $(sed -n 6p "$APP_DIR/BRVN.ini" | od -c)"
[ "$(line 7)" = "12" ] || fail "font size line: $(line 7)"
[ "$(line 8)" = "#TRUE#" ] || fail "bold line: $(line 8)"
[ "$(line 9)" = "#FALSE#" ] || fail "italic line: $(line 9)"

# The next start uses it: the dialog opens on it.
launch
id=$(wait_window "$MAIN")
shot second-start
key alt+e Escape alt+e f
wait_window "フォントの指定" >/dev/null
shot font-dialog-again
key Escape
wait_no_window "フォントの指定"

# The About box: register a name by double-clicking the icon.
key alt+h v
aid=$(wait_window "ﾊﾞｰｼﾞｮﾝ情報")
AX=$(xwininfo -id "$aid" | sed -n 's/.*Absolute upper-left X: *//p')
AY=$(xwininfo -id "$aid" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove $((AX + (3435 + 240) / 15)) $((AY + (990 + 240) / 15))
xdotool click --repeat 2 --delay 80 1
wait_window "ユーザー名登録" >/dev/null
type_text "Taro"
key Return
wait_no_window "ユーザー名登録"
shot about-with-name
key Return
wait_no_window "ﾊﾞｰｼﾞｮﾝ情報"
assert_bytes "$APP_DIR/UserName.ini" '"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46Taro"\r\n'
key alt+f e
wait_exit
e2e_pass
