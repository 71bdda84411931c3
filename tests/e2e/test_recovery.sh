#!/usr/bin/env bash
# Unsaved work survives the program: typed text, kill -9, the next start
# offers it back and Ctrl+S writes it over the file byte for byte; SIGTERM
# ends in order, writes BRVN.ini and keeps the work for the next start. A
# second copy of the program asks before opening a file the first has open;
# another program's change is asked about before Ctrl+S writes over it.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
RECOVERY="編集内容の復元"
export XDG_CACHE_HOME="$E2E_WORK/cache"
journals="$XDG_CACHE_HOME/brvn/recovery"
has_journal() { compgen -G "$journals/*.journal" >/dev/null; }

doc="$E2E_WORK/doc.exs"
# A line with a duplicate code that must come back as it was read.
printf 'nowpc\r\n\xed\x40\r\n' >"$doc"

launch "$doc"
wait_window "$MAIN" >/dev/null
key ctrl+Home
type_text "x"
wait_until 15 has_journal || fail "no journal after typing"
kill -9 "$APP_PID"
wait_exit

# The next start asks before anything else; Enter restores.
launch_with
wait_window "$RECOVERY" >/dev/null
shot question
key Return
wait_no_window "$RECOVERY"
wait_window "$MAIN" >/dev/null
lacks_window "$WIZARD" || fail "the wizard came after a restore"
key ctrl+s
wait_bytes "$doc" 'xnowpc\r\n\xed\x40\r\n'
wait_until 10 bash -c "! compgen -G '$journals/*.journal'" || fail "a journal is left after the save"

# SIGTERM: no question, settings written, the edit kept for the next start.
type_text "y"
rm -f "$APP_DIR/BRVN.ini"
kill -TERM "$APP_PID"
wait_exit
[ -f "$APP_DIR/BRVN.ini" ] || fail "BRVN.ini not written at SIGTERM"
has_journal || fail "no journal kept at SIGTERM"

# Esc leaves the question for later: the journal stays, the wizard comes.
launch_with
wait_window "$RECOVERY" >/dev/null
key Escape
close_wizard
has_journal || fail "the journal is gone after answering later"
wait_window "$MAIN" >/dev/null
key alt+f e
wait_exit
has_journal || fail "a normal close of another document removed the journal"
rm -f "$journals"/*.journal

# Two copies of the program on one file: the second asks before opening it;
# いいえ (Esc) leaves it closed there.
ELSEWHERE="使用中のファイル"
printf 'nowpc\r\n' >"$doc"
launch "$doc"
first=$APP_PID
wait_window "$MAIN" >/dev/null
launch "$doc"
wait_window "$ELSEWHERE" >/dev/null
shot open_elsewhere
key Escape
wait_no_window "$ELSEWHERE"
kill -TERM "$APP_PID"
wait_exit

# Another program changes the file under the first copy's edits: Ctrl+S asks,
# いいえ (Esc) writes nothing.
APP_PID=$first
CHANGED="ファイルの変更"
wait_window "$MAIN" >/dev/null
key ctrl+End
type_text "z"
printf 'theirs\r\n' >"$doc"
key ctrl+s
wait_window "$CHANGED" >/dev/null
shot overwrite_question
key Escape
wait_no_window "$CHANGED"
assert_bytes "$doc" 'theirs\r\n'
kill -TERM "$APP_PID"
wait_exit
e2e_pass
