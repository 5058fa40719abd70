#!/usr/bin/env bash
# Takes the metainfo's screenshots from the game itself, in a window under xvfb-run.
# The game-over one follows real time: if a slow machine misses a corner, take it again.
set -euo pipefail
cd "$(dirname "$0")"
root=../..
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target veldrano >/dev/null)
game=$(cd "$root" && pwd)/build/release/veldrano
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() { # NAME SECONDS [ARGS...]
  local name=$1 seconds=$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$data/$name" --screenshot "$name.png" \
    --seconds "$seconds" "$@" >/dev/null 2>&1
  echo "$name.png"
}
shot home 2 --seed 3
shot run 25 --seed 11 --autoplay --input run.input
shot gameover 41 --seed 3 --input gameover.input
