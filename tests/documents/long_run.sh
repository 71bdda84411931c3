#!/usr/bin/env bash
# The long run of the file-safety tests, with figures at the end. Run from
# the repository after a build in build/ (scripts/setup.sh), as root:
#
#   tests/documents/long_run.sh [FILES] [FUZZ_SECONDS] [KILLS] [FULL_ROUNDS]
#
# defaults: 100000 files round-tripped, 300 s per fuzz target, 1000 kills
# (of saves, and of typing into a document),
# 100 rounds of three full-drive saves.
set -euo pipefail
cd "$(dirname "$0")/../.."
files=${1:-100000}
seconds=${2:-300}
kills=${3:-1000}
rounds=${4:-100}

echo "== round trips: $files files, six edits and an undo each"
QT_QPA_PLATFORM=offscreen BRVN_ROUNDTRIP_FILES=$files BRVN_ROUNDTRIP_SEED=${BRVN_ROUNDTRIP_SEED:-100000} \
  build/tests/tst_documentroundtrip randomFilesSurviveEveryEdit 2>&1 | grep -E 'QINFO|FAIL|Totals'

echo "== fuzzing: $seconds s per target"
fuzz/run.sh --seconds "$seconds" --build build/fuzz-long

echo "== saves under faults: $kills kills, $rounds rounds on a full drive"
BRVN_KILLS=$kills BRVN_FULL_ROUNDS=$rounds bash tests/documents/test_save_faults.sh build/tests/brvn_savetool

echo "== typing killed: $kills kills, each restored and saved"
QT_QPA_PLATFORM=offscreen BRVN_TYPING_KILLS=$kills bash tests/app/test_typing_kills.sh build/tests/brvn_typetool
