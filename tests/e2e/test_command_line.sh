#!/usr/bin/env bash
# The command line as a shell uses it: --version and --help answer on
# standard output without a display; a file that another editor wrote in
# UTF-8 is offered as UTF-8 and saved in the code page; a name that is not
# UTF-8 opens its file; the help window opens over the main window and
# closes with Esc; --line and --column put the caret at a place.
source "$(dirname "$0")/lib.sh"
MAIN="Brisvane Shortcut Editor"
HELP="Brisvane Shortcut Editor ヘルプ"
QUESTION="文字コードの確認"

# No display at all: the answers must not need one.
for option in --version -v; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$E2E_PROGRAM" "$option" 2>"$E2E_WORK/err") ||
    fail "brvn $option ended with $?: $(cat "$E2E_WORK/err")"
  [ "$out" = "brvn 1.05" ] || fail "brvn $option printed '$out'"
  [ -s "$E2E_WORK/err" ] && fail "brvn $option wrote to standard error: $(cat "$E2E_WORK/err")"
done
for option in --help -h; do
  env -u DISPLAY -u QT_QPA_PLATFORM "$E2E_PROGRAM" "$option" >"$E2E_WORK/usage" 2>"$E2E_WORK/err" ||
    fail "brvn $option ended with $?: $(cat "$E2E_WORK/err")"
  [ "$(head -1 "$E2E_WORK/usage")" = "使い方: brvn [ファイル [/ ファイル ...]]" ] ||
    fail "brvn $option printed: $(cat "$E2E_WORK/usage")"
  grep -q -- '--version, -v' "$E2E_WORK/usage" || fail "the usage does not name --version"
done

start_x

# Another editor's file: UTF-8, LF line ends. Enter takes the default Yes;
# Ctrl+S writes code page 932 with CR LF.
U="$E2E_WORK/utf8.exs"
printf "'作成者：山田\ntextin={\\\\b 操作の手順}\n" >"$U"
launch_with "$U"
wait_window "$QUESTION" >/dev/null
lacks_window "$MAIN" || fail "the main window is shown before the question was answered"
shot utf8-question
key Return
wait_no_window "$QUESTION"
wait_window "$MAIN" >/dev/null
expect_text $'\'作成者：山田\ntextin={\\b 操作の手順}'
key ctrl+s
wait_bytes "$U" "'\x8d\xec\x90\xac\x8e\xd2\x81\x46\x8e\x52\x93\x63\r\ntextin={\\\\b \x91\x80\x8d\xec\x82\xcc\x8e\xe8\x8f\x87}\r\n"

# F1: the help centred on the main window (client on client: both carry
# the same frame), Esc closes it.
key F1
wait_window "$HELP" >/dev/null
centre() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}
read -r mx my < <(centre "$(window_id "$MAIN")")
read -r hx hy < <(centre "$(window_id "$HELP")")
shot help-centred
[ $((mx - hx)) -ge -2 ] && [ $((mx - hx)) -le 2 ] && [ $((my - hy)) -ge -2 ] && [ $((my - hy)) -le 2 ] ||
  fail "the help is centred at $hx,$hy, the main window at $mx,$my"
key Escape
wait_no_window "$HELP"
key alt+f e
wait_exit

# A name as an old archive unpacks it, not UTF-8: opened, no error, saved
# back under the same bytes.
odd="$E2E_WORK/$(printf '\xff\xfe\x82\xa0').exs"
printf 'edit=topic\r\n' >"$odd"
launch_with "$odd"
wait_window "$MAIN" >/dev/null
lacks_window "エラー" || fail "an error box for a name that is not UTF-8"
expect_text "edit=topic"
key Return
type_text "nowpc"
key ctrl+s
wait_bytes "$odd" 'edit=topic\r\nnowpc\r\n'
key alt+f e
wait_exit

# Opened at a place, as an editor's "open at line" or a check's line asks:
# the caret at line 3, column 4, counted as --check counts (the full-width
# blank takes two columns, then "a"), so the typed letter lands there.
P="$E2E_WORK/place.exs"
printf 'edit=topic\r\nnowpc\r\n\x81\x40ab\r\n' >"$P"
launch_with --line 3 --column 4 "$P"
wait_window "$MAIN" >/dev/null
type_text "x"
key ctrl+s
wait_bytes "$P" 'edit=topic\r\nnowpc\r\n\x81\x40axb\r\n'
key alt+f e
wait_exit

e2e_pass
