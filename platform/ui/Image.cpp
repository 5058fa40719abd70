/*
 * Shrinks one side of the rectangle to match the sprite's aspect: 200 x 100 at aspect 1 becomes a
 * centred 100 x 100.
 */
#include "platform/ui/Image.h"

UiRect Image::DrawRect(const UiRect& rect) const {
    if (!preserveAspect) return rect;
    const float a = sprite.aspect();
    if (a <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return rect;
    Vector2 size = rect.size;
    if (size.x / size.y > a)
        size.x = size.y * a;
    else
        size.y = size.x / a;
    return UiRect{rect.center() - size * 0.5f, size};
}
