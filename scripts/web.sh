#!/usr/bin/env bash
# Builds the browser version into build/web/ (index.html, the offline worker sw.js, the manifest,
# and the program, its data, sounds, icons and fonts under content-hashed names), offline, from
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
media="$(scripts/web/media.sh | tail -n 1)"
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELDRANO_WEB_PREFIX="$prefix" -DVELDRANO_WEB_FONT_DIR="$fonts" >/dev/null
cmake --build build/web-cmake --target veldrano

out=build/web
python3 scripts/web/page.py "$out" build/web-cmake/page "$media/sounds" "$media/icons" "$fonts/cjk" \
    >build/web-cmake/first-visit.txt
mapfile -t first <build/web-cmake/first-visit.txt
first=("${first[@]/#/$out/}")
# Served for trying the remote configuration from the page's own origin (?config-url=sample-server/).
cp -r assets/sample-server "$out/sample-server"
echo "web: built $out/ (the first frame needs $(cat "${first[@]}" | wc -c) bytes, $(cat "${first[@]/%/.br}" 2>/dev/null | wc -c) as Brotli)"

if [ "$serve" = 1 ]; then
    exec python3 scripts/web/serve.py "$out" "${VELDRANO_WEB_PORT:-8017}"
fi
