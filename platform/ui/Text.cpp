#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

int Text::PixelSize(float canvasScale, const Vector2& rectPixels) const {
    const int base = std::max(1, static_cast<int>(std::lround(ScaledFontSize() * canvasScale)));
    // Enlarged, a label that is not fitted keeps to its place all the same: it grows only as far as
    // it still fits there, and is never drawn smaller than its own size.
    const bool enlarged = !bestFit && sizeScale > 1.0f;
    if ((!bestFit && !enlarged) || text.empty()) return base;
    const float floor = enlarged ? fontSize : ScaledMinFontSize();
    const int lo = std::clamp(static_cast<int>(std::lround(floor * canvasScale)), 1, base);
    const int wrapWidth = wrap ? static_cast<int>(std::floor(rectPixels.x)) : 0;
    const auto fits = [&](int px) {
        TTF_Font* f = Fonts::Get(font, px);
        if (!f) return true;
        const TextBlock b = LayoutText(text, f, wrapWidth, lineSpacing);
        return !b.wordBroken && static_cast<float>(b.width) <= rectPixels.x + 0.5f &&
               static_cast<float>(b.height) <= rectPixels.y + 0.5f;
    };
    if (fits(base)) return base;
    // Largest size in [lo, base) that fits; lo when none does.
    int good = lo, bad = base;
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    return good;
}
