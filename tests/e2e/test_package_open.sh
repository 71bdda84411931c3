#!/usr/bin/env bash
# The Debian package installed on this machine (as root, as CI runs): in a
# fresh home the desktop gives *.exs our type, and opening such a file the
# way a file manager does starts the installed editor with the file's text.
# The package is removed again afterwards.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP [$E2E_NAME]: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' brvn 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP [$E2E_NAME]: a brvn package is installed already; it is left alone"
  exit 77
fi
build=$(cd "$(dirname "$E2E_PROGRAM")/.." && pwd)
(cd "$E2E_WORK" && cpack -G DEB -B "$E2E_WORK/package" --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  fail "cpack: $(cat "$E2E_WORK/cpack.log")"
deb=$(ls "$E2E_WORK"/package/brvn_*.deb)

remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q brvn >"$E2E_WORK/purge.log" 2>&1 ||
    { cat "$E2E_WORK/purge.log" >&2; dpkg --purge brvn >&2 || true; }
  e2e_cleanup
}
trap remove_package EXIT
# Everything it depends on is there after scripts/setup.sh: nothing to fetch.
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$E2E_WORK/install.log" 2>&1 ||
  fail "the package does not install: $(tail -20 "$E2E_WORK/install.log")"
[ -x /usr/bin/brvn ] || fail "no /usr/bin/brvn"
grep -q 'io.github.brvn.ShortcutEditor.desktop' /usr/share/applications/mimeinfo.cache ||
  fail "the desktop database does not know our entry"

start_x
export HOME="$E2E_WORK/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DATA_DIRS XDG_CURRENT_DESKTOP QT_QPA_PLATFORM
printf 'edit=topic\r\ntextin={\\b 手順}\r\n' | iconv -f UTF-8 -t CP932 >"$E2E_WORK/x.exs"
type=$(xdg-mime query filetype "$E2E_WORK/x.exs")
[ "$type" = "application/x-brvn-shortcut" ] || fail "xdg-mime gives $type"
default=$(xdg-mime query default application/x-brvn-shortcut)
[ "$default" = "io.github.brvn.ShortcutEditor.desktop" ] || fail "default application: $default"

# A double-click in a file manager opens the file through GIO.
(cd / && exec gio open "$E2E_WORK/x.exs") >"$E2E_WORK/gio.log" 2>&1 || fail "gio open: $(cat "$E2E_WORK/gio.log")"
id=$(wait_window "Brisvane Shortcut Editor")
APP_PID=$(xdotool getwindowpid "$id")
[ "$(readlink "/proc/$APP_PID/exe")" = /usr/bin/brvn ] || fail "the window is not the installed program's"
shot opened
expect_text $'edit=topic\ntextin={\\b 手順}'
key alt+f e
wait_exit
[ -f "$HOME/.config/brvn/BRVN.ini" ] || fail "settings not in the configuration folder"
e2e_pass
