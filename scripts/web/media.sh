#!/usr/bin/env bash
# The browser build's sounds and icons, made once per content into the library cache:
# sounds/ holds the game's clips as Ogg Vorbis (oggenc from vorbis-tools; SDL_mixer's built-in
# decoder plays them), the same length to the sample; icons/ the page's icons rendered from the
# game's SVG icon with rsvg-convert, as the desktop's are: 180 (Apple's touch icon), 192 and 512,
# and a maskable 512: the icon's tile to the edges with square corners (the system cuts its own
# shape; the ball, the blocks and the corner sit within the middle 80% it always keeps).
# Prints the folder on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/env.sh"
root="$(cd "$here/../.." && pwd)"
svg="$root/packaging/com.veldrano.game.svg"
sounds=("$root"/assets/sounds/*.wav)
key="$( (oggenc --version; rsvg-convert --version; cat "$svg" "${sounds[@]}" "$0") | sha256sum | cut -c1-16)"
dir="$web_cache/media-$key"
if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/sounds" "$dir/icons"
    for f in "${sounds[@]}"; do
        # A fixed stream serial number: the same clip gives the same bytes (and file name hash).
        oggenc --quiet --quality 3 --serial 1 -o "$dir/sounds/$(basename "${f%.wav}").ogg" "$f"
    done
    for size in 180 192 512; do
        rsvg-convert -w "$size" -h "$size" -o "$dir/icons/icon-$size.png" "$svg"
    done
    # Maskable: the tile full bleed, its rounded corners squared.
    python3 - "$svg" "$dir/maskable.svg" <<'PY'
import re, sys
body = open(sys.argv[1], encoding="utf-8").read()
body = re.sub(r"<\?xml[^>]*\?>", "", body).replace('rx="100"', 'rx="0"')
body = body.replace('viewBox="0 0 512 512"', 'viewBox="24 24 464 464"', 1)
open(sys.argv[2], "w", encoding="utf-8").write(body)
PY
    rsvg-convert -w 512 -h 512 -o "$dir/icons/icon-maskable-512.png" "$dir/maskable.svg"
    rm "$dir/maskable.svg"
    touch "$dir/.complete"
fi
echo "$dir"
