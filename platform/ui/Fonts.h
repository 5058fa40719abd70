#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

enum class FontFace : uint8_t { Regular, Bold, Icons };

// Text fonts by face and pixel size (SDL2_ttf), opened on first use and kept. Text measuring
// needs no display, so layout and best fit work headless too.
//
// Each text face has a chain of fallback fonts: a character the face lacks (Japanese, Korean) is
// drawn with the first font of the chain that has it. A fallback font is opened only when a text
// first needs it, so a start-up in a Latin or Cyrillic language never loads one.
namespace Fonts {
void SetPath(FontFace face, std::string path);
const std::string& Path(FontFace face);
// nullptr when the font cannot be opened (logged once per face). Valid until the next Get.
TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);
// Closes every open font.
void CloseAll();

// A font file of a fallback chain, with the face index inside a collection (.ttc).
struct FontFile {
    std::string path;
    int index = 0;
};
void SetFallbacks(FontFace face, std::vector<FontFile> chain);
const std::vector<FontFile>& Fallbacks(FontFace face);
// Fallback fonts opened so far (tests, the start-up benchmark).
int OpenFallbackCount();

// A stretch of a text drawn with one font: bytes [begin, begin + length).
struct FontRun {
    size_t begin = 0;
    size_t length = 0;
    TTF_Font* font = nullptr;
};
// Splits the text among font (one returned by Get) and its face's fallbacks, glyph by glyph.
// A character no font has stays with font (it shows the font's missing-glyph box).
void SplitRuns(TTF_Font* font, std::string_view text, std::vector<FontRun>& out);
// The text's width in pixels, each character measured with the font that draws it.
int MeasureWidth(TTF_Font* font, std::string_view text);
// One line rendered white with its alpha coverage (ARGB8888), the runs' baselines lined up with
// font's; nullptr for an empty text or when rendering fails. The caller frees the surface.
SDL_Surface* RenderLine(TTF_Font* font, std::string_view text);

// Width over height of an icon glyph's inked area; 0 for a glyph the icon font lacks.
float IconAspect(char32_t codepoint);
// The icon glyph rendered white at pixelSize, cropped to its inked area; nullopt if missing.
std::optional<PictureData> RenderIcon(char32_t codepoint, int pixelSize);
} // namespace Fonts

// Lines of a text laid out at one pixel size: byte ranges into the string and pixel widths.
struct TextLine {
    size_t begin = 0;
    size_t length = 0;
    int width = 0;
};
struct TextBlock {
    std::vector<TextLine> lines;
    int lineAdvance = 0;     // pixels from one line's top to the next's
    int lineHeight = 0;      // the font's height
    int width = 0;           // widest line
    int height = 0;          // top of the first line to the bottom of the last
    bool wordBroken = false; // a single word was wider than the wrap width
};
// Splits at '\n' and, when wrapWidth > 0, wraps at spaces (breaking words that cannot fit).
TextBlock LayoutText(std::string_view text, TTF_Font* font, int wrapWidth, float lineSpacing);

// UTF-8 helpers.
namespace Utf8 {
size_t CodepointCount(std::string_view s);
// Removes the last codepoint, if any.
void PopBack(std::string& s);
// The byte length of the first n codepoints.
size_t PrefixBytes(std::string_view s, size_t n);
} // namespace Utf8
