#!/usr/bin/env bash
# The Debian package as CPack builds it from this build folder: its files in
# their places, its dependencies, and what lintian, desktop-file-validate
# and appstreamcli say of it and of the desktop files.
set -euo pipefail
# Under pipefail a `grep -q` that stops reading early can fail the writer
# with SIGPIPE: the checks below read their whole input (grep -c).
build=$(cd "${1:?build folder}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }

app_id=io.github.brvn.ShortcutEditor
(cd "$work" && cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/brvn_*.deb)
echo "package: $(basename "$deb")"

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for path in /usr/bin/brvn \
            /usr/share/applications/$app_id.desktop \
            /usr/share/mime/packages/$app_id.xml \
            /usr/share/org.kde.syntax-highlighting/syntax/brvn-exs.xml \
            /usr/share/metainfo/$app_id.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$app_id.png \
            /usr/share/man/man1/brvn.1.gz /usr/share/man/ja/man1/brvn.1.gz \
            /usr/share/doc/brvn/copyright /usr/share/doc/brvn/changelog.gz \
            /usr/share/brvn/help/index.html /usr/share/brvn/help/statements.html \
            /usr/share/brvn/help/images/brvn.svg /usr/share/brvn/help/toolbar/IMG18.svg; do
  grep -qxF "$path" <<<"$files" || fault "missing from the package: $path"
done
# Nothing outside the prefix, and no settings file carried along.
grep -vE '^/usr(/|$)|^/$' <<<"$files" && fault "files outside /usr"
grep -E 'BRVN\.ini|UserName\.ini' <<<"$files" && fault "a settings file is packaged"

# A PNG of each size really is that size.
dpkg-deb -x "$deb" "$work/root"
for size in 16 24 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [ "$got" = "${size}x${size}" ] || fault "the ${size}x${size} icon is $got"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for needed in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n libqt6svg6 \
              libqt6widgets6 libqt6core6 libc6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fault "Depends lacks $needed"
done
# The SVG plugins the toolbar needs at run time come with that package.
dpkg -S /usr/lib/x86_64-linux-gnu/qt6/plugins/iconengines/libqsvgicon.so | grep -c '^libqt6svg6:' >/dev/null ||
  fault "libqsvgicon.so is not in libqt6svg6 here"

lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log" || true
grep -q '^E:' "$work/lintian.log" && fault "lintian reports errors"

desktop-file-validate "$work/root/usr/share/applications/$app_id.desktop" || fault "desktop-file-validate"
grep -q '^Exec=brvn %f$' "$work/root/usr/share/applications/$app_id.desktop" || fault "Exec line"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app_id.metainfo.xml" || fault "appstreamcli"
xmllint --noout "$work/root/usr/share/mime/packages/$app_id.xml" || fault "MIME package is not well formed"

# The MIME package, installed into a database of its own, gives our type to
# *.exs over the type that already claims it, and its Japanese comment.
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/root/usr/share/mime/packages/$app_id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" || fault "update-mime-database"
grep -q '^80:application/x-brvn-shortcut:\*\.exs$' "$work/mime/globs2" || fault "no weighted glob in globs2"
other=$(grep ':\*\.exs$' "$work/mime/globs2" | grep -v brvn | cut -d: -f1)
for weight in $other; do
  [ "$weight" -lt 80 ] || fault "another type claims *.exs with weight $weight"
done
grep -q '^application/x-brvn-shortcut text/plain$' "$work/mime/subclasses" || fault "not a sub-class of text/plain"
grep -q '拡張ショートカットファイル' "$work/mime/application/x-brvn-shortcut.xml" || fault "no Japanese comment"

# The manual page reads without complaint.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/brvn.1.gz" 2>"$work/man.err" >"$work/man.txt" ||
  fault "man cannot show the page"
[ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fault "man warns"; }
grep -q 'BRVN.ini' "$work/man.txt" || fault "the manual page does not say where the settings are"
grep -q -- '--version, -v' "$work/man.txt" || fault "the manual page does not name --version"
# The Japanese page, as man shows it for a Japanese locale.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/ja/man1/brvn.1.gz" 2>"$work/man-ja.err" >"$work/man-ja.txt" ||
  fault "man cannot show the Japanese page"
[ -s "$work/man-ja.err" ] && { cat "$work/man-ja.err" >&2; fault "man warns on the Japanese page"; }
grep -q '拡張ショートカットファイル' "$work/man-ja.txt" || fault "the Japanese page is not Japanese"
grep -q -- '--version, -v' "$work/man-ja.txt" || fault "the Japanese page does not name --version"

# Japanese beside the English: the package's description and the desktop entry.
dpkg-deb -f "$deb" Description | grep -c 'エディタです' >/dev/null || fault "no Japanese in the package description"
for key in Name GenericName Comment Keywords; do
  grep -q "^$key\[ja\]=" "$work/root/usr/share/applications/$app_id.desktop" || fault "the desktop entry lacks $key[ja]"
done

# The licence is MIT everywhere it is stated, and no address is made up.
grep -q '^MIT License$' "$source_dir/LICENSE" || fault "LICENSE is not the MIT licence"
grep -q '<project_license>MIT</project_license>' "$work/root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fault "the metainfo does not state MIT"
grep -q '^License: Expat$' "$work/root/usr/share/doc/brvn/copyright" || fault "the copyright file does not state MIT (Expat)"
grep -rl 'LicenseRef-proprietary' "$work/root" "$source_dir/packaging" && fault "a proprietary licence is still stated"
grep -rlE 'https?://[^ ]*brvn' "$work/root/usr/share/metainfo" "$work/root/usr/share/doc" && fault "a made-up address"
dpkg-deb -f "$deb" Homepage | grep -c . >/dev/null && fault "a made-up Homepage"
# A screenshot of the main window waits in the repository for the day one
# is published.
shot=$source_dir/packaging/screenshots/main-window.png
[ "$(identify -format '%m' "$shot" 2>/dev/null)" = PNG ] || fault "no screenshot at packaging/screenshots/main-window.png"

# Packaging builds only what is installed: neither the target that
# scripts/package.sh builds nor the install step that cpack runs reaches a
# test.
if [ -f "$build/build.ninja" ]; then
  inputs=$(ninja -C "$build" -t inputs brvn_installed) || fault "no brvn_installed target"
  grep -q 'CMakeFiles/brvn.dir/main.cpp.o' <<<"$inputs" || fault "brvn_installed does not build the program"
  grep -qE '(^|/)tests/' <<<"$inputs" && fault "brvn_installed builds tests"
  ninja -C "$build" -t inputs install | grep -cE '(^|/)tests/' >/dev/null && fault "installing builds the tests first"
fi

[ "$faults" -eq 0 ] || exit 1
echo "PASS: package checks"
