#!/usr/bin/env bash
# Keeps the folders of src/ layered: a folder includes only itself and the
# folders below it. statements/ and prefs/ stand side by side and do not
# include each other. Prints every include that points up and fails on any.
# Also keeps the disk behind platform/: outside it no file includes the
# system's file headers or calls the C library's remove, rename or unlink.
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

raw=0
while IFS= read -r hit; do
  echo "src/$hit: reaches the disk itself (use platform/filesystem.h)"
  raw=$((raw + 1))
done < <(grep -rnE '#include <(unistd\.h|fcntl\.h|dirent\.h|sys/stat\.h|sys/statvfs\.h|sys/xattr\.h|sys/mman\.h)>|(^|[^A-Za-z0-9_])(std)?::(remove|rename|unlink)\([^,()]*(\([^()]*\))?[^,()]*\)' \
  --include='*.h' --include='*.cpp' . | grep -v '^\./platform/' | sed 's|^\./||' || true)

if [ "$faults" -gt 0 ]; then
  echo "include order: $faults include(s) point up (platform < documents < editor < widgets < statements, prefs < app)"
fi
if [ "$raw" -gt 0 ]; then
  echo "disk calls: $raw outside platform/"
fi
if [ "$faults" -gt 0 ] || [ "$raw" -gt 0 ]; then
  exit 1
fi
echo "include order: every include points down; the disk is reached through platform/ alone"
