#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void SafeArea::Fit() {
    const ScreenInsets& insets = Screen::safeInsets();
    const int w = Screen::width(), h = Screen::height();
    if (done_ && insets == fitted_ && w == width_ && h == height_) return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // At most 40% of the screen on any side: a wrong inset never folds the panel away.
    const auto share = [](float pixels, float of) { return std::clamp(pixels / of, 0.0f, 0.4f); };
    rect->anchorMin = {share(insets.left, fw), share(insets.bottom, fh)};
    rect->anchorMax = {1.0f - share(insets.right, fw), 1.0f - share(insets.top, fh)};
    rect->anchoredPosition = Vector2(0.0f);
    rect->sizeDelta = Vector2(0.0f);
    fitted_ = insets;
    width_ = w;
    height_ = h;
    done_ = true;
}
