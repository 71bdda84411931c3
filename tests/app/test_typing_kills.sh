#!/usr/bin/env bash
# Typing into a 5 MB document, killed with SIGKILL at random moments; each
# kill is followed by a start that offers the work back, restores it and
# saves it (brvn_typetool checks the bytes and that no journal is left).
#
#   BRVN_TYPING_KILLS   kills (default 100; tests/documents/long_run.sh uses 1000)
#   BRVN_TYPING_MB      the document's megabytes (default 5; bench/typing_kills.sh runs 50)
#   BRVN_TYPING_WINDOW  seconds after the document is written within which
#                       the kill comes (default 9)
set -euo pipefail
TOOL=${1:?path of brvn_typetool}
KILLS=${BRVN_TYPING_KILLS:-100}
WINDOW=${BRVN_TYPING_WINDOW:-9}
export BRVN_TYPING_MB=${BRVN_TYPING_MB:-5}
WORK=$(mktemp -d)
CHILD=""
cleanup() {
  [ -n "$CHILD" ] && kill -9 "$CHILD" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

restored=0
nothing=0
for ((i = 1; i <= KILLS; i++)); do
  rm -rf "$WORK/recovery" "$WORK/marks" "$WORK/said"
  mkfifo "$WORK/said"
  "$TOOL" type "$WORK" >"$WORK/said" &
  CHILD=$!
  # The clock starts once the tool has written its document: a kill before
  # that leaves the last round's file (or none) behind, which the restore
  # would take for a change that is no fault of the program.
  exec 3<"$WORK/said"
  if ! read -r -t 300 said <&3 || [ "$said" != "document written" ]; then
    echo "FAIL at kill $i: the typing tool did not write its document"
    exit 1
  fi
  # One to nine seconds (the window): before the first journal (the 5 MB
  # document takes about two seconds to open), during journal writes and
  # between them.
  sleep "$((1 + RANDOM % (WINDOW - 1))).$((RANDOM % 10))"
  kill -9 "$CHILD" 2>/dev/null || true
  wait "$CHILD" 2>/dev/null || true
  CHILD=""
  exec 3<&-
  if ! out=$("$TOOL" restore "$WORK" 2>&1); then
    echo "FAIL at kill $i: $out"
    exit 1
  fi
  case "$out" in
    *"restored "*) restored=$((restored + 1)) ;;
    *) nothing=$((nothing + 1)) ;;
  esac
done
echo "$KILLS kills of typing into $BRVN_TYPING_MB MB: $restored restored and saved byte for byte, $nothing before the first journal"
# Most kills come after a journal was written; none restored would mean the
# journal is never written at all.
[ "$restored" -gt 0 ]
