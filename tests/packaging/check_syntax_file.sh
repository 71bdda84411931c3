#!/usr/bin/env bash
# The syntax file for KDE's text editors, read by Debian's
# kate-syntax-highlighter (package libkf5syntaxhighlighting-tools): chosen for
# a .exs file over the other language that claims the extension, and the
# statement words, arguments, control words, numbers, braces, the hidden
# group and comments each in their own style.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }

command -v kate-syntax-highlighter >/dev/null || { echo "kate-syntax-highlighter is missing (scripts/setup.sh)" >&2; exit 1; }
mkdir -p "$work/data/org.kde.syntax-highlighting/syntax"
cp "$source_dir/packaging/brvn-exs.xml" "$work/data/org.kde.syntax-highlighting/syntax/"
printf '%s\r\n' "edit=topic" "'by the author" 'textin={\uldb\cf4\fs22\ql Details}{\v* !JumpID(IDH_DETAILS)}' \
  'textin=\{{}Button Back,JumpID(IDH_BACK)\' "nowpc" "nowpx" >"$work/topic.exs"

# No --syntax: chosen by the file's extension.
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen kate-syntax-highlighter -f html "$work/topic.exs" >"$work/out.html"
grep -c 'Definition (Brisvane Extended Shortcut)' "$work/out.html" >/dev/null ||
  fault "another definition was chosen: $(grep -o 'Definition ([^)]*)' "$work/out.html")"

# The style of a piece of text: the span that holds exactly it.
style_of() { grep -o "<span style=\"[^\"]*\">$1</span>" "$work/out.html" | head -1 | sed 's/<span style="\([^"]*\)">.*/\1/'; }
expect() {  # text, style
  local got
  got=$(style_of "$1")
  [ "$got" = "$2" ] || fault "'$1' in style '$got', expected '$2'"
}
word='color:#0033b3;font-weight:bold;'
expect 'edit=' "$word"
expect 'textin=' "$word"
expect 'nowpc' "$word"
expect 'topic' 'color:#7a3e9d;'
expect "'by the author" 'color:#39763c;font-style:italic;'
expect '\\uldb\\cf' 'color:#0b6bcb;'
expect '22' 'color:#00796b;'
expect '\\{' 'color:#6d4c41;'
expect '\* !JumpID(IDH_DETAILS)' 'color:#2f7d32;font-style:italic;'
# A word no builder writes is left plain.
grep -c '<span[^>]*>nowpx</span>' "$work/out.html" >/dev/null && fault "nowpx is coloured as a statement"
# Each style apart from the others.
n=$(grep -o '<span style="[^"]*"' "$work/out.html" | sort -u | wc -l)
[ "$n" -ge 7 ] || fault "only $n styles"

[ "$faults" -eq 0 ] || { cat "$work/out.html" >&2; exit 1; }
echo "syntax file: all checks passed"
