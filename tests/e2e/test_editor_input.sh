#!/usr/bin/env bash
# Typing through the editor's filters, statement words by access keys, a
# comment with braces, a prefixed copy read from the real clipboard and a
# paste of text put there by another program.
source "$(dirname "$0")/lib.sh"
start_x
MAIN="Brisvane Shortcut Editor"
launch
wait_window "$MAIN" >/dev/null

# Clear the document, then Shift+A arrives lower case.
key ctrl+a Delete
key shift+a
expect_text "a"

# The statement word by access keys: lowered, then in capitals once
# uppercase input is enabled.
key alt+s e
expect_text "aenter"
key alt+e b
key alt+s e
expect_text "aenterENTER"
key alt+e b

# A comment with braces through the input box.
key Return alt+s apostrophe
wait_window "'関数" >/dev/null
type_text "see {Note} ^ + % ~ (1)"
key Return
wait_no_window "'関数"
expect_text $'aenterENTER\n\'see {note} ^ + % ~ (1)'

# A prefixed copy of a two-line selection, read by another program.
key ctrl+a alt+e m
[ "$(clip_get)" = $'\'aenterENTER\n\'see {note} ^ + % ~ (1)' ] || fail "prefixed copy gave '$(clip_get)'"

# Text put on the clipboard by another program is pasted as it is, capitals
# and Japanese included.
key ctrl+a Delete
clip_set "textin={\\b 注意 OK}"
key alt+e p
sleep 0.3
expect_text "textin={\\b 注意 OK}"

# The two jumps by their shortcuts.
key ctrl+h
type_text "<"
key ctrl+e
type_text ">"
expect_text "<textin={\\b 注意 OK}>"
shot done

key alt+f e
wait_window "保存確認" >/dev/null
key alt+n
wait_exit
e2e_pass
