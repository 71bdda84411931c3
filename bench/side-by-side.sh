#!/usr/bin/env bash
# Our program against a general-purpose text editor from Debian, on the same
# generated shortcut files, in one X session, taking turns.
#
#   bench/side-by-side.sh [--rounds N] [--sizes 5,50] [--peer featherpad] BUILD_DIR
#
# --peer marks-off runs our own program with the problem marks off as the peer.
#
# BUILD_DIR holds src/brvn and bench/brvn_bench (configure with -DBRVN_BENCH=ON).
# Each program is started with the file on its command line (and once with
# none, for the start-up). Figures per run:
#   to idle  from the start of the process until it has used its CPU time
#            but for the last 20 ms (a blinking cursor may go on using a trace);
#            it counts as resting once 2 s pass with less than 20 ms of CPU
#   peak     the process's peak resident memory (VmHWM) at that moment
# The medians of the rounds and their ratios (ours / the peer's) are printed.
# The peer is installed with apt-get when it is missing.
set -euo pipefail

rounds=5
sizes=5,50
peer=featherpad
while [ $# -gt 1 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --peer) peer=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build=$(cd "${1:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [ "$peer" != marks-off ] && ! command -v "$peer" >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -q "$peer" >/dev/null
fi

source "$here/xsession.sh"
work=$(mktemp -d)
trap 'bench_x_stop; rm -rf "$work"' EXIT

# Our program from a program folder of its own, the splash screen off.
mkdir -p "$work/app"
cp "$build/src/brvn" "$work/app/brvn"
printf '0\r\n0\r\n0\r\n0\r\n0\r\n""\r\n0\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n' >"$work/app/BRVN.ini"
mkdir -p "$work/config"

mapfile -t files < <("$build/bench/brvn_bench" --write-only --dir "$work/samples" --sizes "$sizes" 2>/dev/null)

bench_x_start

# measure COMMAND... -> "milliseconds-to-idle peak-kB"
measure() {
  local start=${EPOCHREALTIME/./} pid ticks stat rest
  local -a times=() cpu=()
  (cd "$work" && exec env XDG_CONFIG_HOME="$work/config" "$@") >/dev/null 2>&1 &
  pid=$!
  local quiet_since=-1 i
  while :; do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || { echo "$1 ended by itself" >&2; return 1; }
    rest=${stat##*) }
    read -r -a f <<<"$rest"
    ticks=$((f[11] + f[12]))   # utime + stime, every thread, in 1/100 s
    times+=("${EPOCHREALTIME/./}"); cpu+=("$ticks")
    # Resting: no more than 2 ticks over the last 2 s.
    local n=${#times[@]} j
    for ((j = n - 1; j >= 0; j--)); do
      if ((times[n - 1] - times[j] >= 2000000)); then
        if ((ticks - cpu[j] <= 2 && ticks > 0)); then quiet_since=$j; fi
        break
      fi
    done
    ((quiet_since >= 0)) && break
    sleep 0.02
  done
  local peak
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The end of the work: the last sample with more than 2 ticks still to come.
  local final=${cpu[${#cpu[@]}-1]} end=${times[0]}
  for ((i = 0; i < ${#cpu[@]}; i++)); do
    if ((final - cpu[i] > 2)); then end=${times[i+1]:-${times[i]}}; fi
  done
  echo "$(((end - start) / 1000)) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

ours=("$work/app/brvn")
case $peer in
  featherpad) theirs=(featherpad --standalone) ;;  # a process of its own each time
  marks-off)
    # Our own program with the problem marks switched off, else the same.
    mkdir -p "$work/app-marks-off"
    cp "$work/app/brvn" "$work/app/BRVN.ini" "$work/app-marks-off/"
    printf 'ProblemMarks=#FALSE#\r\n' >"$work/app-marks-off/BRVNExtra.ini"
    theirs=("$work/app-marks-off/brvn") ;;
  *) theirs=("$peer") ;;
esac

printf '%-10s %-6s %10s %10s   %10s %10s   %s\n' case round "ours ms" "ours MB" "$peer ms" "$peer MB" ""
cases=(start-up "${files[@]}")
declare -A results
for c in "${cases[@]}"; do
  args=(); label=start-up
  if [ "$c" != start-up ]; then args=("$c"); label=$(basename "$c" .exs); label=${label#sample-}; fi
  # One run of each first, not counted: the file is then in the page cache
  # for both and first-run set-up is behind them.
  measure "${ours[@]}" "${args[@]}" >/dev/null
  measure "${theirs[@]}" "${args[@]}" >/dev/null
  for ((r = 1; r <= rounds; r++)); do
    # Taking turns, and each going first in every other round.
    if ((r % 2)); then
      a=$(measure "${ours[@]}" "${args[@]}"); b=$(measure "${theirs[@]}" "${args[@]}")
    else
      b=$(measure "${theirs[@]}" "${args[@]}"); a=$(measure "${ours[@]}" "${args[@]}")
    fi
    printf '%-10s %-6s %10s %10s   %10s %10s\n' "$label" "$r" "${a% *}" "$((${a#* } / 1024))" "${b% *}" "$((${b#* } / 1024))"
    results[$label.ours.ms]+="${a% *} "; results[$label.ours.kb]+="${a#* } "
    results[$label.peer.ms]+="${b% *} "; results[$label.peer.kb]+="${b#* } "
  done
done

echo
echo "Medians of $rounds rounds (ratio = ours / $peer):"
printf '%-10s %12s %12s %8s   %12s %12s %8s\n' case "ours to idle" "$peer" ratio "ours peak" "$peer" ratio
for c in "${cases[@]}"; do
  label=start-up
  if [ "$c" != start-up ]; then label=$(basename "$c" .exs); label=${label#sample-}; fi
  om=$(tr ' ' '\n' <<<"${results[$label.ours.ms]}" | grep . | median)
  pm=$(tr ' ' '\n' <<<"${results[$label.peer.ms]}" | grep . | median)
  ok=$(tr ' ' '\n' <<<"${results[$label.ours.kb]}" | grep . | median)
  pk=$(tr ' ' '\n' <<<"${results[$label.peer.kb]}" | grep . | median)
  awk -v l="$label" -v om="$om" -v pm="$pm" -v ok="$ok" -v pk="$pk" 'BEGIN {
    printf "%-10s %9d ms %9d ms %8.2f   %9d MB %9d MB %8.2f\n", l, om, pm, om / pm, ok / 1024, pk / 1024, ok / pk }'
done
