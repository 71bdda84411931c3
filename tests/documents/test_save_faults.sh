#!/usr/bin/env bash
# Saves under faults, through the program's own file writer (brvn_savetool):
# killed at random moments, onto a full drive, as another user, with the
# file's metadata. Needs root (tmpfs mounts, a second user); CI runs as root.
#
#   BRVN_KILLS       saves killed with SIGKILL (default 100)
#   BRVN_FULL_ROUNDS rounds of the three full-drive saves (default 2)
#   BRVN_KILL_BYTES  size of the document that is killed while saved (default 5 MB)
#   BRVN_INPLACE_KILLS saves in place (a hard link, a folder the user cannot
#                    write) killed with SIGKILL, each (default 40)
#   BRVN_PAIRS       pairs of saves of one file started together (default 100)
set -euo pipefail
TOOL=${1:?path of brvn_savetool}
KILLS=${BRVN_KILLS:-100}
FULL_ROUNDS=${BRVN_FULL_ROUNDS:-2}
INPLACE_KILLS=${BRVN_INPLACE_KILLS:-40}
PAIRS=${BRVN_PAIRS:-100}
SIZE=${BRVN_KILL_BYTES:-5242880}
NOBODY=65534

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root for tmpfs mounts and a second user"
  exit 77
fi

WORK=$(mktemp -d)
chmod 755 "$WORK"
# The second user runs a copy of its own: the build folder may lie inside a
# folder only its owner can enter (a clone in a mktemp -d folder, say).
cp "$TOOL" "$WORK/brvn_savetool"
TOOL="$WORK/brvn_savetool"
MOUNTS=()
CHILD=""
cleanup() {
  [ -n "$CHILD" ] && kill -9 "$CHILD" 2>/dev/null || true
  local m
  for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export XDG_CACHE_HOME="$WORK/cache"
CACHE="$XDG_CACHE_HOME/brvn/recovery"
mkdir -p "$XDG_CACHE_HOME"

as_nobody() {
  setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups \
    env XDG_CACHE_HOME="$WORK/cache-nobody" "$@"
}
mkdir -p "$WORK/cache-nobody" && chown $NOBODY:$NOBODY "$WORK/cache-nobody"

no_leftovers() {
  local dir=$1 left
  left=$(find "$dir" -maxdepth 1 -name '.*brvn-save*' | head -3)
  [ -z "$left" ] || fail "temporary files left in $dir: $left"
  if [ -d "$CACHE" ]; then
    left=$(find "$CACHE" -type f | head -3)
    [ -z "$left" ] || fail "recovery copies left: $left"
  fi
}

# ---- killed saves: the file is always one version whole --------------------
dir="$WORK/kills"
mkdir -p "$dir"
doc="$dir/doc.exs"
"$TOOL" version 0 "$SIZE" | "$TOOL" save "$doc" || fail "first save"
survived=0
for ((i = 1; i <= KILLS; i++)); do
  "$TOOL" cycle "$doc" "$SIZE" &
  CHILD=$!
  # From the first instant of a save to several saves in.
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -9 "$CHILD" 2>/dev/null || true
  wait "$CHILD" 2>/dev/null || true
  CHILD=""
  "$TOOL" check "$doc" "$SIZE" || fail "after kill $i the file is neither version whole"
  survived=$((survived + 1))
done
# The next save that goes through removes what the killed ones left.
"$TOOL" version 1 "$SIZE" | "$TOOL" save "$doc" || fail "save after the kills"
no_leftovers "$dir"
echo "kills survived: $survived of $KILLS"

# ---- killed saves in place: the file whole, or its good copy kept -------------
# Each version has another length, so a cut write leaves neither; the copy
# of the last whole contents must then survive every later save that is cut
# short too, until one is written and read back whole.
inplace_kills() {
  local what=$1 doc=$2 run=$3 i
  for ((i = 1; i <= INPLACE_KILLS; i++)); do
    # The saving process itself is killed, not a shell around it.
    if [ -n "$run" ]; then
      (exec setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups \
        env XDG_CACHE_HOME="$WORK/cache-nobody" "$TOOL" vary "$doc" "$SIZE") &
    else
      "$TOOL" vary "$doc" "$SIZE" &
    fi
    CHILD=$!
    sleep "0.$(printf '%03d' $((RANDOM % 600)))"
    kill -9 "$CHILD" 2>/dev/null || true
    wait "$CHILD" 2>/dev/null || true
    CHILD=""
    $run "$TOOL" whole "$doc" "$SIZE" || fail "$what: after kill $i neither the file nor a copy is whole"
  done
  "$TOOL" version 3 "$SIZE" | $run "$TOOL" save "$doc" || fail "$what: save after the kills"
  $run "$TOOL" check "$doc" "$SIZE" || fail "$what: the last save is not whole"
  echo "$what: $INPLACE_KILLS kills, the file or its copy whole after each"
}
dir="$WORK/inplace"
mkdir -p "$dir"
"$TOOL" version 0 "$SIZE" | "$TOOL" save "$dir/linked.exs" || fail "first save"
ln -f "$dir/linked.exs" "$dir/other-name.exs"
inplace_kills "hard link" "$dir/linked.exs" ""
no_leftovers "$dir"
mkdir -p "$dir/closed"
"$TOOL" version 0 "$SIZE" | "$TOOL" save "$dir/closed/doc.exs" || fail "first save"
chown $NOBODY:$NOBODY "$dir/closed/doc.exs"
chmod 0755 "$dir/closed"
inplace_kills "read-only folder" "$dir/closed/doc.exs" as_nobody
[ -z "$(find "$WORK/cache-nobody" -type f)" ] || fail "recovery copy left after the in-place kills"

# ---- two saves of one file at once: each report true --------------------------
dir="$WORK/pairs"
mkdir -p "$dir"
"$TOOL" version 1 300000 >"$WORK/one"
"$TOOL" version 2 300000 >"$WORK/two"
for ((i = 1; i <= PAIRS; i++)); do
  "$TOOL" save "$dir/doc.exs" <"$WORK/one" 2>"$WORK/err1" &
  first=$!
  "$TOOL" save "$dir/doc.exs" <"$WORK/two" 2>"$WORK/err2" &
  second=$!
  wait $first || fail "pair $i: the first save failed: $(cat "$WORK/err1")"
  wait $second || fail "pair $i: the second save failed: $(cat "$WORK/err2")"
  cmp -s "$dir/doc.exs" "$WORK/one" || cmp -s "$dir/doc.exs" "$WORK/two" || fail "pair $i: the file is neither save whole"
done
no_leftovers "$dir"
echo "pairs of saves at once: $PAIRS, every report true"

# ---- metadata ----------------------------------------------------------------
dir="$WORK/meta"
mkdir -p "$dir"
# A read-only file: another user may not replace it; root may, and it stays
# read-only.
printf 'old\r\n' >"$dir/ro.exs"
chown $NOBODY:$NOBODY "$dir/ro.exs"
chmod 0444 "$dir/ro.exs"
chmod 0777 "$dir"
if printf 'new\r\n' | as_nobody "$TOOL" save "$dir/ro.exs" 2>"$WORK/err"; then
  fail "another user replaced a read-only file"
fi
grep -q 'アクセスが拒否' "$WORK/err" || fail "read-only file: $(cat "$WORK/err")"
cmp -s "$dir/ro.exs" <(printf 'old\r\n') || fail "read-only file changed"
printf 'new\r\n' | "$TOOL" save "$dir/ro.exs" || fail "root could not save a read-only file"
[ "$(stat -c '%a %u %g' "$dir/ro.exs")" = "444 $NOBODY $NOBODY" ] || fail "read-only file: $(stat -c '%a %u %g' "$dir/ro.exs")"
# A writable file in a folder its user cannot write: written in place.
chmod 0755 "$dir"
printf 'old\r\n' >"$dir/infolder.exs"
chown $NOBODY:$NOBODY "$dir/infolder.exs"
inode=$(stat -c %i "$dir/infolder.exs")
printf 'new text\r\n' | as_nobody "$TOOL" save "$dir/infolder.exs" || fail "file in a read-only folder not saved"
cmp -s "$dir/infolder.exs" <(printf 'new text\r\n') || fail "file in a read-only folder: wrong bytes"
[ "$(stat -c %i "$dir/infolder.exs")" = "$inode" ] || fail "file in a read-only folder was replaced"
[ -z "$(find "$WORK/cache-nobody" -type f)" ] || fail "recovery copy left after a good in-place save"
echo "metadata: read-only file, read-only folder: ok"

# ---- full drive: reported in Japanese, the earlier file intact ---------------
disk="$WORK/disk"
mkdir -p "$disk"
mount -t tmpfs -o size=8m,mode=0755 brvn-full "$disk"
MOUNTS+=("$disk")
mkdir -p "$disk/open" "$disk/closed"
chmod 0777 "$disk/open"
reported=0
expect_full() {
  local what=$1 file=$2 before=$3
  shift 3
  if "$@" <"$WORK/big" 2>"$WORK/err"; then fail "$what: a save onto a full drive succeeded"; fi
  grep -q '空き領域が足りません' "$WORK/err" || fail "$what: reason was '$(cat "$WORK/err")'"
  cmp -s "$file" "$before" || fail "$what: the earlier file changed"
  reported=$((reported + 1))
}
"$TOOL" version 2 1500000 >"$WORK/big"
for ((round = 1; round <= FULL_ROUNDS; round++)); do
  "$TOOL" version 1 500000 >"$WORK/small"
  for d in open closed; do
    cp "$WORK/small" "$disk/$d/doc.exs"
  done
  ln -f "$disk/open/doc.exs" "$disk/open/linked.exs"
  cp "$WORK/small" "$disk/open/plain.exs"
  chown $NOBODY:$NOBODY "$disk/closed/doc.exs"
  # Fill the drive to the last block.
  dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null || true
  sync
  expect_full "normal folder" "$disk/open/plain.exs" "$WORK/small" "$TOOL" save "$disk/open/plain.exs"
  expect_full "hard-linked file" "$disk/open/doc.exs" "$WORK/small" "$TOOL" save "$disk/open/doc.exs"
  expect_full "read-only folder" "$disk/closed/doc.exs" "$WORK/small" as_nobody "$TOOL" save "$disk/closed/doc.exs"
  no_leftovers "$disk/open"
  no_leftovers "$disk/closed"
  [ -z "$(find "$WORK/cache-nobody" -type f)" ] || fail "recovery copy left after a refused save"
  # With room again, each of them saves.
  rm -f "$disk/filler"
  "$TOOL" save "$disk/open/plain.exs" <"$WORK/big" || fail "save with room"
  "$TOOL" save "$disk/open/doc.exs" <"$WORK/big" || fail "hard-linked save with room"
  cmp -s "$disk/open/linked.exs" "$WORK/big" || fail "the other name of a hard link kept the old text"
  as_nobody "$TOOL" save "$disk/closed/doc.exs" <"$WORK/big" || fail "in-place save with room"
  rm -f "$disk/open/"*.exs "$disk/closed/"*.exs
done
echo "full-drive saves reported: $reported"
echo "PASS"
