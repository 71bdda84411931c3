#!/usr/bin/env bash
# The program installed with cmake --install into a prefix of its own: run
# from there it shows its help on F1 and keeps its settings in the
# configuration folder, not in the prefix.
source "$(dirname "$0")/lib.sh"
build=$(cd "$(dirname "$E2E_PROGRAM")/.." && pwd)
prefix="$E2E_WORK/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_WORK/install.log" || fail "cmake --install: $(cat "$E2E_WORK/install.log")"
[ -x "$prefix/bin/brvn" ] || fail "no bin/brvn in the prefix"

start_x
home="$E2E_WORK/home"
mkdir -p "$home"
printf 'edit=topic\r\nnowpc\r\n' >"$E2E_WORK/a.exs"
(cd / && exec env -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME= "$prefix/bin/brvn" "$E2E_WORK/a.exs") \
  >"$E2E_WORK/app.log" 2>&1 &
APP_PID=$!
wait_window "Brisvane Shortcut Editor" >/dev/null
key F1
help=$(wait_window "Brisvane Shortcut Editor ヘルプ")
shot help
# The page shown is the installed contents, not the note of a missing help.
clip_set "(nothing copied)"
key ctrl+a ctrl+c
wait_until 5 bash -c '[ "$(xclip -selection clipboard -o)" != "(nothing copied)" ]' || true
shown=$(clip_get)
grep -q '関数の索引' <<<"$shown" || fail "the help window shows: $shown"
grep -q 'nowpc' <<<"$shown" || fail "the contents lack the statements"

xdotool windowclose "$help"
wait_no_window "Brisvane Shortcut Editor ヘルプ"
wait_window "Brisvane Shortcut Editor" >/dev/null
key alt+f e
wait_exit
[ -f "$home/.config/brvn/BRVN.ini" ] || fail "settings not in the configuration folder: $(cat "$E2E_WORK/app.log")"
if find "$prefix" -name '*.ini' | grep -q .; then fail "settings written into the prefix"; fi
e2e_pass
