#pragma once
#include <string>

#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 string laid out in the element's rectangle. fontSize is in canvas units; the glyphs are
// rendered at the real pixel size (fontSize x the canvas scale), so they stay sharp at any window
// size. Lines wrap at the rectangle's width (unless wrap is off) and may overflow it vertically.
class Text : public Graphic {
  public:
    std::string text;
    FontFace font = FontFace::Regular;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Shrinks the size (down to minFontSize) until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10.0f;
    // Drawn behind the text; widths and offsets in canvas units.
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 2.0f;
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset{3.0f, -3.0f};
    // A blinking caret after the last character (input fields set it while focused).
    bool showCaret = false;

    // The pixel size used for a canvas scale and a rectangle of rectPixels (best fit applied).
    int PixelSize(float canvasScale, const Vector2& rectPixels) const;
    // fontSize and minFontSize times sizeScale: what every label is drawn at.
    float ScaledFontSize() const { return fontSize * sizeScale; }
    float ScaledMinFontSize() const { return minFontSize * sizeScale; }

    // The player's text size for every label (1 normal, 1.25 large); best fit shrinks from the
    // scaled size towards the scaled minimum, and a label without best fit grows only as far as it
    // still fits its rectangle (never below its own size).
    static inline float sizeScale = 1.0f;
};
