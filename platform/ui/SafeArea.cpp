#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReservedEdges.h"

void SafeArea::Fit() {
    const ScreenInsets& insets = Screen::safeInsets();
    const int w = Screen::width(), h = Screen::height();
    const float bandBottom = ReservedEdges::bottom(), bandTop = ReservedEdges::top();
    if (done_ && insets == fitted_ && w == width_ && h == height_ && bandBottom == reservedBottom_ &&
        bandTop == reservedTop_)
        return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The bands are canvas units; the overlay that takes them lies on the screen's edge, as the
    // insets do, so the larger of the two is kept clear.
    float scale = 1.0f;
    for (Transform* t = &transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) scale = c->scaleFactor();
    const float bottom = std::max(insets.bottom, bandBottom * scale);
    const float top = std::max(insets.top, bandTop * scale);
    // At most 40% of the screen on any side: a wrong inset never folds the panel away.
    const auto share = [](float pixels, float of) { return std::clamp(pixels / of, 0.0f, 0.4f); };
    rect->anchorMin = {share(insets.left, fw), share(bottom, fh)};
    rect->anchorMax = {1.0f - share(insets.right, fw), 1.0f - share(top, fh)};
    rect->anchoredPosition = Vector2(0.0f);
    rect->sizeDelta = Vector2(0.0f);
    fitted_ = insets;
    reservedBottom_ = bandBottom;
    reservedTop_ = bandTop;
    width_ = w;
    height_ = h;
    done_ = true;
}
