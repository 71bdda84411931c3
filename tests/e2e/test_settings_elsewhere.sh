#!/usr/bin/env bash
# A program folder that the user cannot write: the settings go to the
# per-user configuration folder, and the program still starts and ends.
source "$(dirname "$0")/lib.sh"
start_x
chmod 755 "$E2E_WORK" "$APP_DIR"
home="$E2E_WORK/home"
mkdir -p "$home"
chown nobody "$home"
chmod 777 "$XDG_RUNTIME_DIR"

launch_as_nobody() {
  (cd / && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
     env -u QT_QPA_PLATFORM HOME="$home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$APP_DIR/brvn") \
     >"$E2E_WORK/app.log" 2>&1 &
  APP_PID=$!
  close_wizard
}

launch_as_nobody
wait_window "Brisvane Shortcut Editor" >/dev/null
key alt+f e
wait_exit
[ ! -e "$APP_DIR/BRVN.ini" ] || fail "settings written into the program folder"
[ -f "$home/.config/brvn/BRVN.ini" ] || fail "settings not in the configuration folder: $(cat "$E2E_WORK/app.log")"
[ "$(grep -c $'\r$' "$home/.config/brvn/BRVN.ini")" -eq 17 ] || fail "not seventeen lines"

# And they are read from there at the next start: the splash setting is off.
sed -i '11s/.*/#FALSE#\r/' "$home/.config/brvn/BRVN.ini"
launch_as_nobody
wait_window "Brisvane Shortcut Editor" >/dev/null
key alt+f e
wait_exit
[ "$(sed -n 11p "$home/.config/brvn/BRVN.ini" | tr -d '\r')" = "#FALSE#" ] || fail "splash setting not read back"
e2e_pass
