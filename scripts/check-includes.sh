#!/usr/bin/env bash
# Keeps the folders of src/ layered: a folder includes only itself and the
# folders below it. statements/ and prefs/ stand side by side and do not
# include each other. Prints every include that points up and fails on any.
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    platform) echo 0 ;;
    documents) echo 1 ;;
    editor) echo 2 ;;
    widgets) echo 3 ;;
    statements | prefs) echo 4 ;;
    app) echo 5 ;;
    *) echo -1 ;;
  esac
}

faults=0
for dir in platform documents editor widgets statements prefs app; do
  [ -d "$dir" ] || continue
  own=$(rank "$dir")
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([^"/]+)\/.*/\1/' <<<"$rest")
    theirs=$(rank "$target")
    if [ "$theirs" -lt 0 ]; then
      continue
    fi
    if [ "$target" != "$dir" ] && { [ "$theirs" -ge "$own" ]; }; then
      echo "src/$file:$line: $dir/ includes $target/"
      faults=$((faults + 1))
    fi
  done < <(grep -rnE '^#include "[^"/]+/' "$dir" --include='*.h' --include='*.cpp' || true)
done

if [ "$faults" -gt 0 ]; then
  echo "include order: $faults include(s) point up (platform < documents < editor < widgets < statements, prefs < app)"
  exit 1
fi
echo "include order: every include points down"
