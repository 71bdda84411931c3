#!/usr/bin/env bash
# Builds the fuzz targets with clang (a build folder of their own) and runs
# each one, starting from the seed corpus kept in fuzz/corpus/.
#
#   fuzz/run.sh --runs N        N runs per target (the test run uses this)
#   fuzz/run.sh --seconds S     S seconds per target (long runs)
#   --build DIR                 build folder (default build-fuzz)
#
# A crash, a sanitizer report or a failed oracle stops the run with exit 1;
# libFuzzer leaves the input as crash-* in the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build="$source_dir/build-fuzz"
limit=(-runs=20000)
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

mkdir -p "$build"
build=$(cd "$build" && pwd)
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRVN_FUZZ=ON -DBRVN_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target fuzz_document fuzz_settings

status=0
for target in document settings; do
  # libFuzzer adds what it finds to the first corpus folder: a copy, so the
  # seeds in the repository stay as they are.
  work="$build/corpus-$target"
  mkdir -p "$work"
  cp -n "$here/corpus/$target/"* "$work/" 2>/dev/null || true
  log="$build/fuzz_$target.log"
  if (cd "$build" && "./fuzz/fuzz_$target" "${limit[@]}" -max_len=4096 -print_final_stats=1 \
        "$work" >"$log" 2>&1); then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz_$target: ${runs:-?} runs, no crash"
  else
    echo "fuzz_$target: FAILED, see $log" >&2
    tail -30 "$log" >&2
    status=1
  fi
done
exit $status
