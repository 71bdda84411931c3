#!/usr/bin/env bash
# When a chain of dialogs ends, whichever way, the main window is the active
# window again and its editor takes the typed keys: the window manager gives
# the activation back to a dialog's owner, which may itself be gone (the
# wizard's owner is the method dialog, closed right after it).
source "$(dirname "$0")/lib.sh"
start_x
# The edits are left unsaved: their recovery journal stays in the test's folder.
export XDG_CACHE_HOME="$E2E_WORK/cache"
MAIN="Brisvane Shortcut Editor"
DOC="$E2E_WORK/focus.exs"
printf 'edit=topic\r\n' >"$DOC"

launch_with "$DOC"
main=$(wait_window "$MAIN")

# Waits for a window as wait_window does, but leaves its activation to the
# program and the window manager, as a person's keys would find it.
await_window() {
  wait_until 20 has_window "$1" || fail "no window titled '$1'"
  wait_until 10 is_managed "$(window_id "$1")" || fail "window '$1' is not managed"
  wait_until 5 is_active "$(window_id "$1")" || fail "window '$1' did not become active"
  sleep 0.3
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

main_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }

# Checks, without activating anything itself, that the main window is active
# and that letters typed now reach the editor, at the end of its text.
expect_main_takes_keys() {
  local what=$1 expected=$2
  wait_until 5 main_is_active || fail "after $what the main window is not active (active: $(xdotool getactivewindow 2>/dev/null || echo none))"
  key ctrl+End
  type_text "ok"
  expect_text "$expected"
}

# The new-shortcut question, the method dialog, the wizard over it, Esc.
key ctrl+n
await_window "新規ショートカットの作成"
key alt+y
await_window "新規ショートカット作成方法の選択"
key Return
await_window "$WIZARD"
key Escape
wait_no_window "$WIZARD"
wait_no_window "新規ショートカット作成方法の選択"
shot after-wizard
expect_main_takes_keys "the cancelled wizard" "ok"

# The method dialog cancelled by itself.
key ctrl+n
await_window "新規ショートカットの作成"
key alt+y
await_window "新規ショートカット作成方法の選択"
key Escape
wait_no_window "新規ショートカット作成方法の選択"
expect_main_takes_keys "the cancelled method dialog" "ok"

# A builder cancelled, and the About box closed with Esc.
key alt+s d
await_window "Dialog関数"
key Escape
wait_no_window "Dialog関数"
expect_main_takes_keys "the cancelled Dialog builder" "okok"

key alt+h v
await_window "ﾊﾞｰｼﾞｮﾝ情報"
key Escape
wait_no_window "ﾊﾞｰｼﾞｮﾝ情報"
expect_main_takes_keys "the About box" "okokok"
e2e_pass
