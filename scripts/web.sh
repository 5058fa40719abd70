#!/usr/bin/env bash
# Builds the browser version into build/web/ (index.html, veldrano.js, .wasm, .data), offline, from
# Debian's packages. The WebAssembly libraries are built once into the library cache
# (VELDRANO_WEB_CACHE, default ${XDG_CACHE_HOME:-$HOME/.cache}/veldrano-web) and reused.
#   scripts/web.sh           build
#   scripts/web.sh --serve   build, then serve build/web on 127.0.0.1 (VELDRANO_WEB_PORT, default 8017)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
for a in "$@"; do
    case "$a" in
    --serve) serve=1 ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
    esac
done

scripts/web/setup.sh
. scripts/web/env.sh
web_emscripten_setup

prefix="$(scripts/web/libs.sh | tail -n 1)"
fonts="$(scripts/web/fonts.sh | tail -n 1)"
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELDRANO_WEB_PREFIX="$prefix" -DVELDRANO_WEB_FONT_DIR="$fonts" >/dev/null
cmake --build build/web-cmake --target veldrano

out=build/web
rm -rf "$out"
mkdir -p "$out"
cp build/web-cmake/page/veldrano.js build/web-cmake/page/veldrano.wasm build/web-cmake/page/veldrano.data "$out/"
cp web/index.html web/page.css "$out/"
# Fallback fonts for Japanese and Korean, fetched by the page only when they are needed.
mkdir -p "$out/fonts"
cp "$fonts"/cjk/*.ttc "$out/fonts/" 2>/dev/null || true
# Served for trying the remote configuration from the page's own origin (?config-url=sample-server/).
cp -r assets/sample-server "$out/sample-server"
# The page's progress bar knows the sizes it waits for.
sed -e "s/@WASM_BYTES@/$(stat -c %s "$out/veldrano.wasm")/" -e "s/@DATA_BYTES@/$(stat -c %s "$out/veldrano.data")/" \
    web/page.js >"$out/page.js"
first=("$out"/index.html "$out"/page.* "$out"/veldrano.*)
echo "web: built $out/ (a first visit downloads $(cat "${first[@]}" | wc -c) bytes, gzipped $(cat "${first[@]}" | gzip -9 | wc -c))"

if [ "$serve" = 1 ]; then
    exec python3 scripts/web/serve.py "$out" "${VELDRANO_WEB_PORT:-8017}"
fi
