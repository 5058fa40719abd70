#!/usr/bin/env bash
# Smaller copies of the fonts for the page's data file, kept in the library cache: the text fonts
# cut to the characters of the game's texts (below U+1100: Latin, Greek, Cyrillic, punctuation)
# with printable ASCII and Latin-1 for what a player types, hinting kept; the icon font cut to the
# icons the code names (0xF000-0xF2FF). cjk/ holds the Japanese and Korean fallback fonts cut to
# the characters of the game's texts, which the page fetches after the first frame.
# Prints the folder on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/env.sh"
fonts=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
icons=/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf
unicodes="U+0020-007E,U+00A0-00FF,U+2026,U+FFFD"
root="$(cd "$here/../.." && pwd)"
texts=("$root"/assets/strings/*.xml "$root"/assets/config/*.xml "$root"/services/*.cpp)
sources=()
while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$root" -path "$root/build" -prune -o \
    -path "$root/tests" -prune -o -path "$root/fuzz" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
cjk=(/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
# Characters of the texts below U+1100 and of the code's quoted texts (labels such as PLAY), and
# every icon code point 0xF000-0xF2FF the code names: what the cut copies keep (and the key).
latin_text="$(python3 -c 'import sys; print("".join(sorted({c for f in sys.argv[1:] for c in open(f, encoding="utf-8", errors="replace").read() if 0x20 <= ord(c) < 0x1100})))' \
    "${texts[@]}" "${sources[@]}")"
icon_points="$(cat "${sources[@]}" | grep -oE '0x[Ff][0-2][0-9A-Fa-f]{2}\b' | tr a-f A-F | sort -u | sed 's/^0X/U+/' | paste -sd, -)"
key="$( (dpkg-query -W -f='${Version}' fonts-dejavu-core fonts-noto-cjk fonts-font-awesome 2>/dev/null
    pyftsubset --help | head -n 1; echo "$unicodes"; echo "$latin_text"; echo "$icon_points"
    cat "${texts[@]}" "$0") | sha256sum | cut -c1-16)"
dir="$web_cache/fonts-$key"
if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    printf '%s\n' "$latin_text" >"$dir/latin-text.txt"
    for f in "${fonts[@]}"; do
        pyftsubset "$f" --unicodes="$unicodes" --text-file="$dir/latin-text.txt" --layout-features='*' \
            --output-file="$dir/$(basename "$f")" 2>/dev/null
    done
    [ -f "$icons" ] && pyftsubset "$icons" --unicodes="$icon_points" --output-file="$dir/$(basename "$icons")" 2>/dev/null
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
