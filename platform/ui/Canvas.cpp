#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace {
// Never destroyed: canvases may outlive function statics when the world goes at exit.
std::vector<Canvas*>& Registry() {
    static auto* all = new std::vector<Canvas*>();
    return *all;
}
} // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

float Canvas::ScaleFactor(int w, int h) const {
    const float rw = referenceResolution.x > 0.0f ? static_cast<float>(w) / referenceResolution.x : 1.0f;
    const float rh = referenceResolution.y > 0.0f ? static_cast<float>(h) / referenceResolution.y : 1.0f;
    float s = 1.0f;
    // With a reference of 1000 x 500 and a screen of 2000 x 2000 the ratios are 2 and 4. Expand
    // takes 2, giving a canvas of 1000 x 1000; Shrink takes 4, giving 500 x 500.
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        s = std::min(rw, rh);
        break;
    case ScreenMatchMode::Shrink:
        s = std::max(rw, rh);
        break;
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = Clamp01(matchWidthOrHeight);
        // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at m = 0.5 give
        // 1, not 1.25. The lower bound keeps log2 finite.
        s = std::exp2(Lerp(std::log2(std::max(rw, 1e-6f)), std::log2(std::max(rh, 1e-6f)), m));
        break;
    }
    }
    // Keeps the factor above zero for the division in CanvasSize; a NaN fails the comparison and
    // also ends here.
    return s > 1e-6f ? s : 1e-6f;
}

Vector2 Canvas::CanvasSize(int w, int h) const {
    return Vector2(static_cast<float>(w), static_cast<float>(h)) / ScaleFactor(w, h);
}

float Canvas::scaleFactor() const {
    return ScaleFactor(Screen::width(), Screen::height());
}
Vector2 Canvas::size() const {
    return CanvasSize(Screen::width(), Screen::height());
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas further up still counts as a parent.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::ActiveRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->enabled() && !c->gameObject().destroyed() && c->gameObject().activeInHierarchy() &&
            c->isRootCanvas())
            out.push_back(c);
    // A stable insertion sort: the list is tiny, and std::stable_sort takes a heap buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j)
            std::swap(out[j], out[j - 1]);
}
