#!/usr/bin/env bash
# The recovery journal seen from outside the real program: brvn opens a
# generated file in an X session of its own, a click puts the caret into
# the text, one key makes the first journal, then KEYS keys are typed with
# xdotool at ten a second. Printed: the bytes the process wrote meanwhile
# to the disk (write_bytes of /proc/PID/io) and through every write call
# (wchar, its connection to the X server included), the journal's size,
# and the CPU of its GUI thread, of the pools' threads (the journal's
# writer) and of the rest while typing.
#   bench/journal-outside.sh BUILD [MB] [KEYS]      BUILD holds src/brvn and bench/brvn_bench
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mb=${2:-50}
keys=${3:-300}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; bench_x_stop; rm -rf "$work"' EXIT

# The program from a folder of its own, the splash screen off.
mkdir -p "$work/app" "$work/cache" "$work/config"
cp "$build/src/brvn" "$work/app/brvn"
printf '0\r\n0\r\n0\r\n0\r\n0\r\n""\r\n0\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n' >"$work/app/BRVN.ini"
file=$("$build/bench/brvn_bench" --write-only --dir "$work/samples" --sizes "$mb" 2>/dev/null | head -1)
bench_x_start

# CPU ticks (1/100 s) of a thread's stat line.
ticks() { local rest=${1##*) }; local -a f; read -r -a f <<<"$rest"; echo $((f[11] + f[12])); }
# "main pooled others": the GUI thread's ticks, those of the pools' threads
# (the journal's writer, Qt names them "Thread (pooled)") and the rest.
threads() {
  local main=0 pooled=0 others=0 t n
  for t in /proc/"$pid"/task/*; do
    n=$(ticks "$(cat "$t/stat")")
    if [ "${t##*/}" = "$pid" ]; then main=$n
    elif [ "$(cat "$t/comm")" = "Thread (pooled)" ]; then pooled=$((pooled + n))
    else others=$((others + n)); fi
  done
  echo "$main $pooled $others"
}
io() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$pid/io"; }
# Waits until the process has used no more than 2 ticks in 2 s.
rest() {
  local last now
  last=$(ticks "$(cat "/proc/$pid/stat")")
  while sleep 2; do
    now=$(ticks "$(cat "/proc/$pid/stat")")
    ((now - last <= 2)) && return
    last=$now
  done
}

(cd "$work" && exec env XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" "$work/app/brvn" "$file") \
  >/dev/null 2>&1 &
pid=$!
disown "$pid"
sleep 2
rest
window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
xdotool windowactivate --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
xdotool type --delay 100 "a"
sleep 3
rest
journal=$(ls "$work"/cache/brvn/recovery/*.journal)
first=$(stat -c %s "$journal")
w0=$(io wchar); d0=$(io write_bytes); read -r m0 p0 o0 < <(threads)
start=$(date +%s.%N)
text=$(head -c "$keys" < <(yes 'abcdefghij' | tr -d '\n'))
xdotool type --delay 100 "$text"
sleep 2
rest
w1=$(io wchar); d1=$(io write_bytes); read -r m1 p1 o1 < <(threads)
end=$(date +%s.%N)
echo "brvn on $mb MB, $keys keys typed with xdotool at ten a second after the first journal ($first bytes):"
echo "  bytes written to the disk     $((d1 - d0)) ($(((d1 - d0) / keys)) a key)"
echo "  bytes through write calls     $((w1 - w0)) ($(((w1 - w0) / keys)) a key, the X server's share included)"
echo "  journal grew by               $(($(stat -c %s "$journal") - first)) bytes"
echo "  CPU in $(printf '%.0f' "$(echo "$end - $start" | bc)") s: GUI thread $((10 * (m1 - m0))) ms, the pools' threads (the writer) $((10 * (p1 - p0))) ms, the rest $((10 * (o1 - o0))) ms"
