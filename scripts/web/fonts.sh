#!/usr/bin/env bash
# Smaller copies of the text fonts for the page's data file, kept in the library cache: the
# Latin, Greek and Cyrillic letters with punctuation and common symbols (the game's texts),
# hinting kept; the icon font is used whole. cjk/ holds the Japanese and Korean fallback fonts cut
# to the characters of the game's texts, which the page fetches only when they are needed.
# Prints the folder on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/env.sh"
fonts=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
unicodes="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD"
root="$(cd "$here/../.." && pwd)"
texts=("$root"/assets/strings/*.xml "$root"/services/*.cpp)
cjk=(/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
key="$( (dpkg-query -W -f='${Version}' fonts-dejavu-core fonts-noto-cjk 2>/dev/null; pyftsubset --help | head -n 1
    echo "$unicodes"; cat "${texts[@]}" "$0") | sha256sum | cut -c1-16)"
dir="$web_cache/fonts-$key"
if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    for f in "${fonts[@]}"; do
        pyftsubset "$f" --unicodes="$unicodes" --layout-features='*' --output-file="$dir/$(basename "$f")" 2>/dev/null
    done
    # Characters of the texts from U+1100 on (Hangul, kana, CJK ideographs and their punctuation).
    python3 -c 'import sys; print("".join(sorted({c for f in sys.argv[1:] for c in open(f, encoding="utf-8").read() if ord(c) >= 0x1100})))' \
        "${texts[@]}" >"$dir/cjk-text.txt"
    mkdir -p "$dir/cjk"
    for f in "${cjk[@]}"; do
        [ -f "$f" ] || continue
        pyftsubset "$f" --font-number=0 --text-file="$dir/cjk-text.txt" --layout-features='*' \
            --output-file="$dir/cjk/$(basename "$f")" 2>/dev/null
    done
    touch "$dir/.complete"
fi
echo "$dir"
