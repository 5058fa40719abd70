#!/usr/bin/env bash
# Builds the one-frame SDL2 + GLES3 baseline (bench/web/) into build/web-baseline/, with the same
# libraries and options as the game, for the side-by-side time to the first frame.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/web/env.sh
web_emscripten_setup
prefix="$(scripts/web/libs.sh | tail -n 1)"
out=build/web-baseline
mkdir -p "$out"
printf '%s\n' "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']" >"$out/link.rsp"
em++ -O3 -std=c++20 bench/web/FirstFrame.cpp -o "$out/first-frame.js" -isystem "$prefix/include" \
    "@$out/link.rsp" -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web \
    "$prefix/lib/libSDL2.a"
cp bench/web/index.html "$out/index.html"
rm -f "$out/link.rsp"
echo "$out"
