#include "platform/ui/Fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/log/Log.h"

namespace {
struct State {
    std::array<std::string, 3> paths{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                     "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"};
    std::map<std::tuple<int, int, int>, TTF_Font*> open;
    std::array<bool, 3> reported{};
    bool initFailed = false;
    std::unordered_map<char32_t, float> iconAspects;
    ~State() {
        for (auto& [k, f] : open)
            TTF_CloseFont(f);
    }
};
State& S() {
    static State s;
    return s;
}
size_t Index(FontFace f) {
    return static_cast<size_t>(f);
}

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
    if (s.empty()) return 0;
    const std::string str(s);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, str.c_str(), &w, &h) != 0) return 0;
    return w;
}
} // namespace

namespace Fonts {

void SetPath(FontFace face, std::string path) {
    S().paths[Index(face)] = std::move(path);
    S().reported[Index(face)] = false;
    CloseAll();
}

const std::string& Path(FontFace face) {
    return S().paths[Index(face)];
}

TTF_Font* Get(FontFace face, int pixelSize, int outline) {
    if (pixelSize < 1 || !EnsureTtf()) return nullptr;
    auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
    auto it = S().open.find(key);
    if (it != S().open.end()) return it->second;
    // Sizes come and go with window sizes and best fit; keep the set bounded. Callers hold a
    // font only for the call they got it for.
    if (S().open.size() >= 48) CloseAll();
    TTF_Font* f = TTF_OpenFont(Path(face).c_str(), pixelSize);
    if (!f) {
        if (!S().reported[Index(face)]) {
            S().reported[Index(face)] = true;
            Log::Error("Font could not be opened: " + Path(face) + " (" + TTF_GetError() + ")");
        }
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    S().open.emplace(key, f);
    return f;
}

void CloseAll() {
    for (auto& [k, f] : S().open)
        TTF_CloseFont(f);
    S().open.clear();
}

std::optional<PictureData> RenderIcon(char32_t codepoint, int pixelSize) {
    TTF_Font* font = Get(FontFace::Icons, pixelSize);
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return std::nullopt;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!s) return std::nullopt;
    SDL_LockSurface(s);
    const auto alphaAt = [s](int x, int y) -> uint8_t {
        const uint32_t px = static_cast<const uint32_t*>(
            s->pixels)[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 4) + static_cast<size_t>(x)];
        return static_cast<uint8_t>((px & s->format->Amask) >> s->format->Ashift);
    };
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

float IconAspect(char32_t codepoint) {
    auto it = S().iconAspects.find(codepoint);
    if (it != S().iconAspects.end()) return it->second;
    float a = 0.0f;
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
    if (wrapWidth <= 0 || text.empty()) {
        out.lines.push_back({offset, text.size(), Measure(font, text)});
        return;
    }
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        // Grow word by word while the line fits.
        size_t fitEnd = lineStart, pos = lineStart;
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
            const std::string word(text.substr(lineStart, wordEnd - lineStart));
            int extent = 0, count = 0;
            if (!word.empty()) TTF_MeasureUTF8(font, word.c_str(), wrapWidth, &extent, &count);
            size_t bytes = Utf8::PrefixBytes(text.substr(lineStart), static_cast<size_t>(std::max(count, 1)));
            out.wordBroken = true;
            fitEnd = lineStart + bytes;
            fitWidth = Measure(font, text.substr(lineStart, bytes));
        }
        out.lines.push_back({offset + lineStart, fitEnd - lineStart, fitWidth});
        lineStart = fitEnd;
        while (lineStart < text.size() && text[lineStart] == ' ')
            ++lineStart; // spaces at a break vanish
    }
}
} // namespace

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
    b.height = n > 0 ? (n - 1) * b.lineAdvance + b.lineHeight : 0;
    return b;
}

namespace Utf8 {
size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}
void PopBack(std::string& s) {
    while (!s.empty() && IsContinuation(s.back()))
        s.pop_back();
    if (!s.empty()) s.pop_back();
}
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
