/*
 * Opens fonts on demand, splits text among a face's font and its fallbacks, and builds measuring,
 * rendering and line layout on that split. MeasureWidth and RenderLine both go through SplitRuns,
 * so wrapping uses the same font choice as the pixels drawn. LayoutText cuts text into paragraphs,
 * which WrapParagraph turns into byte ranges of the original string. Open fonts and error flags
 * live in one shared State without locking. CloseAll, which SetPath, SetFallbacks and sometimes
 * Get run, invalidates font pointers handed out before, so fetch the font again before using it.
 */
#include "platform/ui/Fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/log/Log.h"

namespace {
using FontKey = std::tuple<int, int, int>; // face, pixel size, outline

struct State {
    std::array<std::string, 3> paths{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                     "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"};
    // Noto Sans CJK (Debian's fonts-noto-cjk) draws Japanese and Korean; face 0 of the
    // collection is its Japanese cut, which holds the Hangul syllables too.
    std::array<std::vector<Fonts::FontFile>, 3> fallbacks{
        std::vector<Fonts::FontFile>{{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0}},
        std::vector<Fonts::FontFile>{{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0}},
        std::vector<Fonts::FontFile>{}};
    // Owns the primary fonts; keyOf is its reverse index and owns nothing. Both are filled and
    // cleared together, so a pointer from Get can be traced back to its face, size and outline.
    std::map<FontKey, TTF_Font*> open;
    std::unordered_map<const TTF_Font*, FontKey> keyOf;
    // Fallbacks by (face, size, outline, place in the chain); nullptr remembers a file that failed.
    std::map<std::tuple<int, int, int, size_t>, TTF_Font*> fallbackOpen;
    // Stops a face whose file keeps failing from logging on every request; SetPath clears the flag
    // for its face.
    std::array<bool, 3> reported{};
    std::map<std::pair<int, size_t>, bool> fallbackReported;
    bool initFailed = false;
    std::unordered_map<char32_t, float> iconAspects;
    ~State() {
        for (auto& [k, f] : open)
            TTF_CloseFont(f);
        for (auto& [k, f] : fallbackOpen)
            if (f) TTF_CloseFont(f);
    }
};
// Built on the first call, so code running during static initialisation can already use it.
State& S() {
    static State s;
    return s;
}
size_t Index(FontFace f) {
    return static_cast<size_t>(f);
}

// A failed start is remembered, so later calls return false without retrying or logging.
// TTF_WasInit is asked first, so a library started elsewhere is accepted even after a failure
// here.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (S().initFailed) return false;
    if (TTF_Init() != 0) {
        S().initFailed = true;
        Log::Error(std::string("Text fonts unavailable (") + TTF_GetError() + ")");
        return false;
    }
    return true;
}

int Measure(TTF_Font* font, std::string_view s) {
    return Fonts::MeasureWidth(font, s);
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Decodes the codepoint at s[i] and advances i past it; a broken sequence gives U+FFFD.
char32_t Decode(std::string_view s, size_t& i) {
    // i moves past the lead byte before any check, so each call consumes at least one byte and the
    // loop in SplitRuns ends even on broken input.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits and each following byte adds six. For ED 95 9C,
    // extra is 2, the lead leaves 0x0D, the next byte makes 0x355 and the last gives U+D55C.
    char32_t cp = lead & (0x3F >> extra);
    while (extra-- > 0) {
        // The offending byte is not consumed, so a valid character right after a cut-off sequence
        // is still decoded.
        if (i >= s.size() || !IsContinuationByte(s[i])) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// The fallback of font's face that has cp, opening fonts of the chain as far as needed.
TTF_Font* FallbackFor(const TTF_Font* font, char32_t cp) {
    State& s = S();
    // Only Get enters fonts here, so a fallback font passed in has no chain of its own.
    const auto key = s.keyOf.find(font);
    if (key == s.keyOf.end()) return nullptr;
    const auto [face, px, outline] = key->second;
    const auto& chain = s.fallbacks[static_cast<size_t>(face)];
    for (size_t i = 0; i < chain.size(); ++i) {
        // Size and outline are part of the key, so a fallback is opened to match the primary font
        // it fills in for.
        const auto fkey = std::make_tuple(face, px, outline, i);
        auto it = s.fallbackOpen.find(fkey);
        if (it == s.fallbackOpen.end()) {
            TTF_Font* f = TTF_OpenFontIndex(chain[i].path.c_str(), px, chain[i].index);
            if (!f) {
                if (!s.fallbackReported[{face, i}]) {
                    s.fallbackReported[{face, i}] = true;
                    Log::Warning("Fallback font could not be opened: " + chain[i].path + " (" +
                                 TTF_GetError() + ")");
                }
            } else {
                if (outline > 0) TTF_SetFontOutline(f, outline);
                TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            }
            // A failure is stored as well, so the file is not tried again for this key until
            // CloseAll empties the map.
            it = s.fallbackOpen.emplace(fkey, f).first;
        }
        if (it->second && TTF_GlyphIsProvided32(it->second, cp)) return it->second;
    }
    return nullptr;
}
} // namespace

namespace Fonts {

// Open fonts are keyed by face, not by path, so without CloseAll a later Get would still return a
// font from the old file. Clearing the flag lets a failure of the new path be logged.
void SetPath(FontFace face, std::string path) {
    S().paths[Index(face)] = std::move(path);
    S().reported[Index(face)] = false;
    CloseAll();
}

const std::string& Path(FontFace face) {
    return S().paths[Index(face)];
}

// A font already open is returned before the size limit is looked at, so a hit never closes
// anything. On a miss, CloseAll has to run before the new font is opened, or it would close that
// one too.
TTF_Font* Get(FontFace face, int pixelSize, int outline) {
    if (pixelSize < 1 || !EnsureTtf()) return nullptr;
    auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
    auto it = S().open.find(key);
    if (it != S().open.end()) return it->second;
    // Sizes come and go with window sizes and best fit; keep the set bounded. Callers hold a
    // font only for the call they got it for.
    if (S().open.size() + S().fallbackOpen.size() >= 64) CloseAll();
    TTF_Font* f = TTF_OpenFont(Path(face).c_str(), pixelSize);
    if (!f) {
        if (!S().reported[Index(face)]) {
            S().reported[Index(face)] = true;
            Log::Error("Font could not be opened: " + Path(face) + " (" + TTF_GetError() + ")");
        }
        // The failure is not stored as a font, so the next call tries the file again, without
        // logging.
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    S().open.emplace(key, f);
    S().keyOf.emplace(f, key);
    return f;
}

void CloseAll() {
    for (auto& [k, f] : S().open)
        TTF_CloseFont(f);
    S().open.clear();
    S().keyOf.clear();
    for (auto& [k, f] : S().fallbackOpen)
        if (f) TTF_CloseFont(f);
    S().fallbackOpen.clear();
}

// Open fallbacks are keyed by their place in the chain, so they must be closed when the chain
// changes; otherwise place 0 would keep giving the old file's font.
void SetFallbacks(FontFace face, std::vector<FontFile> chain) {
    CloseAll();
    S().fallbacks[Index(face)] = std::move(chain);
    S().fallbackReported.clear();
}

const std::vector<FontFile>& Fallbacks(FontFace face) {
    return S().fallbacks[Index(face)];
}

int OpenFallbackCount() {
    int n = 0;
    for (const auto& [k, f] : S().fallbackOpen)
        n += f ? 1 : 0;
    return n;
}

// The runs cover the text in order without gaps. With a face that lacks a three-byte character in
// "A?B" (standing at the question mark), a fallback that has it gives runs of 1, 3 and 1 bytes.
void SplitRuns(TTF_Font* font, std::string_view text, std::vector<FontRun>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        const char32_t cp = Decode(text, i);
        TTF_Font* f = font;
        // Plain ASCII and whatever the face has stay with it; only the rest is looked up.
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(font, cp))
            if (TTF_Font* other = FallbackFor(font, cp)) f = other;
        // Neighbours drawn with the same font share a run, so they are measured and rendered in
        // one call.
        if (!out.empty() && out.back().font == f)
            out.back().length += i - start;
        else
            out.push_back({start, i - start, f});
    }
}

int MeasureWidth(TTF_Font* font, std::string_view text) {
    if (text.empty() || !font) return 0;
    // Kept between calls to reuse its storage, since wrapping measures many prefixes of one text.
    thread_local std::vector<FontRun> runs;
    SplitRuns(font, text, runs);
    int total = 0;
    for (const FontRun& r : runs) {
        // The library reads up to a terminating zero, which a string_view does not promise, hence
        // the copy.
        const std::string part(text.substr(r.begin, r.length));
        int w = 0, h = 0;
        // A run that cannot be measured adds no width; the others still count.
        if (TTF_SizeUTF8(r.font, part.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

SDL_Surface* RenderLine(TTF_Font* font, std::string_view text) {
    if (text.empty() || !font) return nullptr;
    std::vector<FontRun> runs;
    SplitRuns(font, text, runs);
    // Text wholly in the primary font needs no composing, and the library's surface goes straight
    // to the caller. A single run in a fallback font still takes the long way, so that the line
    // gets the primary font's height.
    if (runs.size() == 1 && runs[0].font == font) {
        const std::string str(text);
        return TTF_RenderUTF8_Blended(font, str.c_str(), SDL_Color{255, 255, 255, 255});
    }
    struct Part {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Part> parts;
    // With a primary ascent of 20 and a fallback ascent of 24, that part starts at y = -4, and its
    // top four rows are clipped in the copy below.
    const int ascent = TTF_FontAscent(font);
    int width = 0;
    for (const FontRun& r : runs) {
        const std::string str(text.substr(r.begin, r.length));
        SDL_Surface* surf = TTF_RenderUTF8_Blended(r.font, str.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) continue;
        // Baselines line up: a font with a taller ascent starts higher.
        const int y = ascent - TTF_FontAscent(r.font);
        // The part's surface is owned by this list until the loop at the end frees it. Each part
        // starts where the previous one ended.
        parts.push_back({surf, width, y});
        width += surf->w;
    }
    if (parts.empty()) return nullptr;
    // The line keeps the primary font's box, which the fallbacks' glyphs fit in.
    const int height = TTF_FontHeight(font);
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (line) {
        SDL_FillRect(line, nullptr, 0);
        SDL_LockSurface(line);
        auto* dst = static_cast<uint8_t*>(line->pixels);
        for (const Part& p : parts) {
            SDL_LockSurface(p.surface);
            const auto* src = static_cast<const uint8_t*>(p.surface->pixels);
            const SDL_PixelFormat* fmt = p.surface->format;
            for (int y = 0; y < p.surface->h; ++y) {
                const int dy = p.y + y;
                if (dy < 0 || dy >= height) continue;
                const auto* row = reinterpret_cast<const uint32_t*>(
                    src + static_cast<size_t>(y) * static_cast<size_t>(p.surface->pitch));
                auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(dy) *
                                                                  static_cast<size_t>(line->pitch));
                for (int x = 0; x < p.surface->w; ++x) {
                    const int dx = p.x + x;
                    if (dx < 0 || dx >= width) continue;
                    // Only coverage is carried over and the colour is forced to white, so alpha
                    // 0x80 is written as 0x80FFFFFF. Fully transparent pixels stay zero.
                    const uint32_t a = (row[x] & fmt->Amask) >> fmt->Ashift;
                    const uint32_t had = out[dx] >> 24;
                    if (a > had) out[dx] = (a << 24) | 0x00FFFFFFu;
                }
            }
            SDL_UnlockSurface(p.surface);
        }
        SDL_UnlockSurface(line);
    }
    // Runs even when the line surface could not be created, so the parts do not leak and the
    // caller gets nullptr.
    for (const Part& p : parts)
        SDL_FreeSurface(p.surface);
    return line;
}

// Renders the glyph, finds the bounding box of its pixels with non-zero alpha and copies that box
// out as white RGBA. A glyph without ink gives nullopt, like a missing one.
std::optional<PictureData> RenderIcon(char32_t codepoint, int pixelSize) {
    TTF_Font* font = Get(FontFace::Icons, pixelSize);
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return std::nullopt;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!s) return std::nullopt;
    SDL_LockSurface(s);
    // The pitch is in bytes and may include padding, so it is divided by 4 to step whole rows of
    // 32-bit pixels.
    const auto alphaAt = [s](int x, int y) -> uint8_t {
        const uint32_t px = static_cast<const uint32_t*>(
            s->pixels)[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 4) + static_cast<size_t>(x)];
        return static_cast<uint8_t>((px & s->format->Amask) >> s->format->Ashift);
    };
    // The bounds start inside out; if no pixel has ink they stay that way and the check below
    // rejects the glyph.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    std::optional<PictureData> out;
    if (x1 >= x0 && y1 >= y0) {
        PictureData p;
        // Both bounds are inclusive: ink from column 3 to column 10 is 8 wide.
        p.width = x1 - x0 + 1;
        p.height = y1 - y0 + 1;
        p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                uint8_t* d =
                    &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) *
                            4];
                d[0] = d[1] = d[2] = 255;
                d[3] = alphaAt(x0 + x, y0 + y);
            }
        out = std::move(p);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

// Results are cached by codepoint, including the 0 of a failed render, so each glyph is rendered
// here once.
float IconAspect(char32_t codepoint) {
    auto it = S().iconAspects.find(codepoint);
    if (it != S().iconAspects.end()) return it->second;
    float a = 0.0f;
    // The cropped sizes are whole pixels, so a large render keeps the rounding error of the ratio
    // small.
    if (auto p = RenderIcon(codepoint, 128)) a = static_cast<float>(p->width) / static_cast<float>(p->height);
    S().iconAspects.emplace(codepoint, a);
    return a;
}

} // namespace Fonts

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends the lines of one paragraph (no '\n' inside), wrapped at wrapWidth if positive.
void WrapParagraph(std::string_view text, size_t offset, TTF_Font* font, int wrapWidth, TextBlock& out) {
    // An empty paragraph still adds a line, so blank lines keep their height.
    if (wrapWidth <= 0 || text.empty()) {
        out.lines.push_back({offset, text.size(), Measure(font, text)});
        return;
    }
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        // Grow word by word while the line fits.
        size_t fitEnd = lineStart, pos = lineStart;
        // At 10 pixels per character and a wrap width of 50, "aa bb cc" fits "aa" (20) and "aa bb"
        // (50) but not all 80. The line is bytes 0 to 5, and the next starts at 6, past the space.
        int fitWidth = 0;
        while (true) {
            size_t next = text.find(' ', pos);
            if (next == std::string_view::npos) next = text.size();
            const int w = Measure(font, text.substr(lineStart, next - lineStart));
            if (w > wrapWidth) break;
            fitEnd = next;
            fitWidth = w;
            if (next == text.size()) break;
            pos = next + 1;
        }
        if (fitEnd == lineStart) {
            // Not even the first word fits: break it where it overflows (at least one codepoint).
            size_t wordEnd = text.find(' ', lineStart);
            if (wordEnd == std::string_view::npos) wordEnd = text.size();
            const std::string_view word = text.substr(lineStart, wordEnd - lineStart);
            // The longest prefix that fits, measured as drawn (fallback glyphs included).
            size_t count = 0;
            const size_t letters = Utf8::CodepointCount(word);
            while (count < letters &&
                   Measure(font, word.substr(0, Utf8::PrefixBytes(word, count + 1))) <= wrapWidth)
                ++count;
            // Taking at least one codepoint guarantees progress when the width is less than a
            // single character; that line is then wider than wrapWidth. The rest of the word goes
            // through the outer loop again.
            size_t bytes = Utf8::PrefixBytes(text.substr(lineStart), std::max<size_t>(count, 1));
            out.wordBroken = true;
            fitEnd = lineStart + bytes;
            fitWidth = Measure(font, text.substr(lineStart, bytes));
        }
        // The offset turns a position in the paragraph into one in the whole text.
        out.lines.push_back({offset + lineStart, fitEnd - lineStart, fitWidth});
        lineStart = fitEnd;
        while (lineStart < text.size() && text[lineStart] == ' ')
            ++lineStart; // spaces at a break vanish
    }
}
} // namespace

// Without a font the block has no lines and zero sizes. With one there is at least one line: empty
// text gives an empty line, and a trailing '\n' adds another.
TextBlock LayoutText(std::string_view text, TTF_Font* font, int wrapWidth, float lineSpacing) {
    TextBlock b;
    if (!font) return b;
    b.lineHeight = TTF_FontHeight(font);
    b.lineAdvance = static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing));
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const size_t end = nl == std::string_view::npos ? text.size() : nl;
        WrapParagraph(text.substr(start, end - start), start, font, wrapWidth, b);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (const TextLine& l : b.lines)
        b.width = std::max(b.width, l.width);
    const int n = static_cast<int>(b.lines.size());
    // The last line counts with its full height, not its advance: three lines with advance 24 and
    // height 20 make 2 * 24 + 20 = 68.
    b.height = n > 0 ? (n - 1) * b.lineAdvance + b.lineHeight : 0;
    return b;
}

namespace Utf8 {
// Counts the bytes that start a codepoint, without validating the sequences.
size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}
// Strips trailing continuation bytes, then the lead byte before them, so no partial character
// remains.
void PopBack(std::string& s) {
    while (!s.empty() && IsContinuation(s.back()))
        s.pop_back();
    if (!s.empty()) s.pop_back();
}
// Stops at the byte where codepoint n + 1 starts, so a character is never cut. For bytes 61 C3 A9
// 62 and n = 2 it returns 3; an n beyond the text returns its full size.
size_t PrefixBytes(std::string_view s, size_t n) {
    size_t i = 0, seen = 0;
    while (i < s.size()) {
        if (!IsContinuation(s[i])) {
            if (seen == n) return i;
            ++seen;
        }
        ++i;
    }
    return s.size();
}
} // namespace Utf8
