#!/usr/bin/env bash
# Smaller copies of the text fonts for the page's data file, kept in the library cache: the
# Latin, Greek and Cyrillic letters with punctuation and common symbols (the game's texts),
# hinting kept. Prints the folder on its last line; the icon font is used whole.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/env.sh"
fonts=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
unicodes="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD"
key="$( (dpkg-query -W -f='${Version}' fonts-dejavu-core; pyftsubset --help | head -n 1; echo "$unicodes"; sha256sum "$0") | sha256sum | cut -c1-16)"
dir="$web_cache/fonts-$key"
if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    for f in "${fonts[@]}"; do
        pyftsubset "$f" --unicodes="$unicodes" --layout-features='*' --output-file="$dir/$(basename "$f")"
    done
    touch "$dir/.complete"
fi
echo "$dir"
