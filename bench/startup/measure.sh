#!/usr/bin/env bash
# Start-up cost of the whole game process (start, first frame presented, exit) against the
# minimal SDL2 + GLES 3 program, under the display at hand (software rendering under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup/measure.sh [RUNS]).
# The two run in turns, so a machine whose load changes weighs on both alike; prints the median
# wall time of each and the median of the ratios of the pairs. Uses the release build (GAME=path
# measures another executable of the game).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-15}"
build="${BUILD:-build/release}"
game="${GAME:-$build/veldrano}"
minimal="$build/bench/veldrano_minimal_window"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

wall_us() { # command...: its wall time in microseconds
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

wall_us "$game" --frames 1 --data-dir "$data" >/dev/null # warm the file cache and the data folder
wall_us "$minimal" >/dev/null
games=() minimals=() ratios=()
for _ in $(seq "$runs"); do
  g=$(wall_us "$game" --frames 1 --data-dir "$data")
  m=$(wall_us "$minimal")
  games+=("$g") minimals+=("$m")
  ratios+=("$(awk -v g="$g" -v m="$m" 'BEGIN {printf "%.4f", g / m}')")
done
echo "minimal program: $(printf '%s\n' "${minimals[@]}" | median | awk '{printf "%.1f", $1/1000}') ms"
echo "game (start, first frame, exit): $(printf '%s\n' "${games[@]}" | median | awk '{printf "%.1f", $1/1000}') ms"
echo "ratio (median of the pairs): $(printf '%s\n' "${ratios[@]}" | median | awk '{printf "%.2f", $1}')"
