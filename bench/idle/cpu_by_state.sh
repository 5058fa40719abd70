#!/usr/bin/env bash
# CPU time the game uses per second of wall time in four states: in a run (autoplay), paused,
# on the home screen, minimised. Run it under a display, e.g. with software rendering:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle/cpu_by_state.sh
# The minimised state needs xdotool and twm (Debian packages xdotool, twm): twm is started to
# iconify the window; without them that state is skipped. Uses the release build.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD:-build/release}"
game="$(pwd)/$build/veldrano"
work="$(mktemp -d)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if command -v xdotool >/dev/null && command -v twm >/dev/null; then
  # Fonts every X server has, so that twm starts without the optional font packages.
  printf 'TitleFont "fixed"\nResizeFont "fixed"\nMenuFont "fixed"\nIconFont "fixed"\nIconManagerFont "fixed"\n' >"$work/twmrc"
  twm -f "$work/twmrc" >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# state name, input script text, whether to minimise
measure() {
  local name="$1" script="$2" minimise="$3"
  printf '%s\n' "$script" >"$work/$name.in"
  rm -rf "$work/data" && mkdir -p "$work/data"
  "$game" --seconds 13 --data-dir "$work/data" --input "$work/$name.in" ${4:-} >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  if [ "$minimise" = yes ]; then
    local win
    win=$(xdotool search --sync --pid "$pid" 2>/dev/null | head -1)
    xdotool windowminimize "$win"
    sleep 0.5
  fi
  local c0 t0 c1 t1
  c0=$(cpu_ticks "$pid"); t0=$(date +%s%N)
  sleep 5
  c1=$(cpu_ticks "$pid"); t1=$(date +%s%N)
  wait "$pid" || echo "$name: the game did not end cleanly" >&2
  awk -v c=$((c1 - c0)) -v hz="$ticks" -v ns=$((t1 - t0)) -v n="$name" \
    'BEGIN {printf "%-10s %5.2f cores (CPU s per wall s)\n", n, c / hz / (ns / 1e9)}'
}

measure run "1.5 click TapToPlay" no --autoplay
measure paused $'1.5 click TapToPlay\n2.5 back' no
measure home "" no
if [ -n "$wm" ]; then measure minimised "" yes; else echo "minimised  skipped (needs xdotool and twm)"; fi
