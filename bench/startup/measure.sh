#!/usr/bin/env bash
# Start-up cost of the whole game process (start, first frame presented, exit) against the
# minimal SDL2 + GLES 3 program, under the display at hand (software rendering under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup/measure.sh [RUNS]).
# Prints the median wall time of each and their ratio. Uses the release build.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-15}"
build="${BUILD:-build/release}"
game="$build/veldrano"
minimal="$build/bench/veldrano_minimal_window"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

median_ms() { # command...: the median wall time of $runs runs, in milliseconds
  local times=()
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; } # warm the file cache
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m/1000}'
}

game_ms=$(median_ms "$game" --frames 1 --data-dir "$data")
minimal_ms=$(median_ms "$minimal")
echo "minimal program: ${minimal_ms} ms"
echo "game (start, first frame, exit): ${game_ms} ms"
awk -v g="$game_ms" -v m="$minimal_ms" 'BEGIN {printf "ratio: %.2f\n", g / m}'
