#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for Horizontal, Bottom or Top for Vertical, and for
// Radial360 the side the sweep starts from (clockwise or not).
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

// A sprite drawn over the element's rectangle, tinted by color. fillAmount below 1 shows only that
// part of it, cut by fillMethod (the rectangle still takes hits whole).
class Image : public Graphic {
  public:
    Sprite sprite = Sprite::White();
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // Shows the sprite's content whole at its own aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    // The part of rect the sprite covers (rect itself unless preserveAspect applies).
    UiRect DrawRect(const UiRect& rect) const;
};
