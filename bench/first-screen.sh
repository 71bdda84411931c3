#!/usr/bin/env bash
# How soon the text of a large file is on the screen: our program against
# general-purpose text editors from Debian, on the same generated shortcut
# files, in one X session, taking turns.
#
#   bench/first-screen.sh [--rounds N] [--sizes 5,50] [--peers featherpad,kate] BUILD_DIR
#
# BUILD_DIR holds src/brvn and bench/brvn_bench (configure with -DBRVN_BENCH=ON).
# Each program is started with the file on its command line. A run counts
# from the start of the process until a screenshot of a band across the
# middle of its window shows the file's text (more than 100 dark pixels on
# the white page; menus and toolbars lie above the band). The peers are
# installed with apt-get when missing. The medians of the rounds close the
# output.
set -euo pipefail
rounds=5
sizes=50
peers=featherpad,kate
while [ $# -gt 1 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --peers) peers=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build=$(cd "${1:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
IFS=, read -r -a peerList <<<"$peers"
for p in "${peerList[@]}"; do
  if ! command -v "$p" >/dev/null; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y -q "$p" >/dev/null
  fi
done
source "$here/xsession.sh"
work=$(mktemp -d)
trap 'bench_x_stop; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/config"
cp "$build/src/brvn" "$work/app/brvn"
printf '0\r\n0\r\n0\r\n0\r\n0\r\n""\r\n0\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n' >"$work/app/BRVN.ini"
mapfile -t files < <("$build/bench/brvn_bench" --write-only --dir "$work/samples" --sizes "$sizes" 2>/dev/null)
bench_x_start

# shown COMMAND... -> milliseconds from the start until the text shows
shown() {
  local start=${EPOCHREALTIME/./} pid wid geometry dark now
  (cd "$work" && exec env XDG_CONFIG_HOME="$work/config" "$@") >/dev/null 2>&1 &
  pid=$!
  while :; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended by itself" >&2; return 1; }
    # Not shown within a minute (a question of its own, say): counted as a minute.
    if (((${EPOCHREALTIME/./} - start) > 60000000)); then
      now=${EPOCHREALTIME/./}
      break
    fi
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1 || true)
    if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
      local X Y WIDTH HEIGHT SCREEN WINDOW
      eval "$geometry"
      if ((WIDTH > 200 && HEIGHT > 200)); then
        dark=$(import -silent -window root -crop "$((WIDTH - 160))x40+$((X + 80))+$((Y + HEIGHT / 2))" png:- 2>/dev/null \
          | convert png:- -colorspace gray -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info: 2>/dev/null || echo 0)
        if ((dark > 100)); then
          now=${EPOCHREALTIME/./}
          break
        fi
      fi
    fi
    sleep 0.02
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(((now - start) / 1000))"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
command_of() {
  case $1 in
    ours) echo "$work/app/brvn" ;;
    featherpad) echo "featherpad --standalone" ;;
    *) echo "$1" ;;
  esac
}
programs=(ours "${peerList[@]}")
declare -A results
printf '%-8s %-6s' case round; for p in "${programs[@]}"; do printf ' %12s' "$p ms"; done; echo
for f in "${files[@]}"; do
  label=$(basename "$f" .exs); label=${label#sample-}
  # One run of each first, not counted: the file is in the page cache for all.
  for p in "${programs[@]}"; do read -r -a cmd <<<"$(command_of "$p")"; shown "${cmd[@]}" "$f" >/dev/null; done
  for ((r = 1; r <= rounds; r++)); do
    # Taking turns, a different one going first each round.
    order=("${programs[@]:r % ${#programs[@]}}" "${programs[@]:0:r % ${#programs[@]}}")
    declare -A got=()
    for p in "${order[@]}"; do read -r -a cmd <<<"$(command_of "$p")"; got[$p]=$(shown "${cmd[@]}" "$f"); done
    printf '%-8s %-6s' "$label" "$r"
    for p in "${programs[@]}"; do printf ' %12s' "${got[$p]}"; results[$label.$p]+="${got[$p]} "; done
    echo
  done
done
echo
echo "Medians of $rounds rounds, text shown (ms):"
for f in "${files[@]}"; do
  label=$(basename "$f" .exs); label=${label#sample-}
  printf '%-8s' "$label"
  for p in "${programs[@]}"; do printf ' %s %s' "$p" "$(tr ' ' '\n' <<<"${results[$label.$p]}" | grep . | median)"; done
  echo
done
