/*
 * Computes an element's rectangle and transforms afresh on each call by walking its ancestors, so
 * nothing is cached and nothing needs invalidating. Resolve does the work and the public methods
 * differ in the matrix they apply: toScreen gives pixels, toCanvas gives canvas units.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace {
struct Resolved {
    Affine2 toScreen{1.0f};
    Affine2 toCanvas{1.0f};
    UiRect rect;
};

// Walks from the root canvas down to obj. Outside any canvas the screen itself is the parent
// rectangle, one unit per pixel.
Resolved Resolve(const GameObject& obj) {
    // Index 0 is obj itself and the last entry is its topmost ancestor.
    std::vector<const GameObject*> up;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        up.push_back(&t->gameObject());
    int root = -1;
    // The loop does not stop at the first match, so the outermost canvas wins and nested ones are
    // placed as ordinary elements.
    for (int i = 0; i < static_cast<int>(up.size()); ++i)
        if (up[static_cast<size_t>(i)]->GetComponent<Canvas>()) root = i;

    Resolved r;
    int next;
    const int w = Screen::width(), h = Screen::height();
    if (root >= 0) {
        const Canvas* c = up[static_cast<size_t>(root)]->GetComponent<Canvas>();
        const float s = c->ScaleFactor(w, h);
        // With a scale factor of 0.5, canvas point (100, 200) lands on pixel (50, 100).
        r.toScreen = Affine2(Vector3(s, 0, 0), Vector3(0, s, 0), Vector3(0, 0, 1));
        r.rect.size = c->CanvasSize(w, h);
        next = root - 1;
    } else {
        r.rect.size = Vector2(static_cast<float>(w), static_cast<float>(h));
        next = static_cast<int>(up.size()) - 1;
    }
    for (int i = next; i >= 0; --i) {
        const GameObject* o = up[static_cast<size_t>(i)];
        const UiPlacement p = PlaceUiElement(o->GetComponent<RectTransform>(), o->transform(), r.rect);
        // The child's matrix goes on the right, so a point passes through the innermost transform
        // first.
        r.toScreen = r.toScreen * p.local;
        r.toCanvas = r.toCanvas * p.local;
        r.rect = p.rect;
    }
    return r;
}

std::array<Vector2, 4> Corners(const Affine2& m, const UiRect& r) {
    const Vector2 lo = r.min, hi = r.max();
    const Vector2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    std::array<Vector2, 4> out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = Vector2(m * Vector3(local[i], 1.0f));
    return out;
}
} // namespace

UiRect RectTransform::rect() const {
    return Resolve(gameObject()).rect;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Resolved r = Resolve(gameObject());
    return Corners(r.toCanvas, r.rect);
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    const Resolved r = Resolve(gameObject());
    return Corners(r.toScreen, r.rect);
}

UiRect RectTransform::screenRect() const {
    const auto c = GetScreenCorners();
    // Under rotation the corners change sides, so the box takes the extremes of all four.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect{lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(const Vector2& pixel) const {
    const Resolved r = Resolve(gameObject());
    // An element scaled to zero has no inverse matrix and so contains no point.
    if (std::abs(glm::determinant(r.toScreen)) < 1e-12f) return false;
    const Vector3 local = glm::inverse(r.toScreen) * Vector3(pixel, 1.0f);
    return r.rect.Contains(Vector2(local.x, local.y));
}

Affine2 RectTransform::LocalToScreenMatrix() const {
    return Resolve(gameObject()).toScreen;
}
