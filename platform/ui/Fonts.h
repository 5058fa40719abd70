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
namespace Fonts {
void SetPath(FontFace face, std::string path);
const std::string& Path(FontFace face);
// nullptr when the font cannot be opened (logged once per face). Valid until the next Get.
TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);
// Closes every open font.
void CloseAll();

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
