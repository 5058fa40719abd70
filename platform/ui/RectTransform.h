#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// An axis-aligned rectangle given by its minimum corner and its size.
struct UiRect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};
    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    // Edges included.
    bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// A 2D affine map acting on (x, y, 1).
using Affine2 = glm::mat3;

// Placement of a UI element inside its parent's rectangle, in canvas units (y up).
//
// The anchors pick a point or an area of the parent's rectangle (0..1 of its size); the element's
// size is the anchor area plus sizeDelta, and its pivot stands at the pivot's point of the anchor
// area moved by anchoredPosition. The object's Transform adds on top, about the pivot: localScale
// (x, y), the z rotation of localEulerAngles, and localPosition (x, y) as a further offset, so
// tweens that move, scale or turn a transform move UI elements too. An object under a canvas
// without a RectTransform covers its parent's rectangle.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Covers the parent's rectangle, inset by `inset` canvas units on every side.
    void StretchToParent(float inset = 0.0f) {
        anchorMin = Vector2(0.0f);
        anchorMax = Vector2(1.0f);
        anchoredPosition = Vector2(0.0f);
        sizeDelta = Vector2(-2.0f * inset);
    }

    // The element's own rectangle in its local space (origin at the pivot), canvas units.
    UiRect rect() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    // In the root canvas's units, origin at its bottom left:
    std::array<Vector2, 4> GetWorldCorners() const;
    // In screen pixels, origin at the bottom left (the pointer's frame):
    std::array<Vector2, 4> GetScreenCorners() const;
    // Bounds of the screen corners.
    UiRect screenRect() const;
    bool ContainsScreenPoint(const Vector2& pixel) const;
    // Local space to screen pixels, for the current Screen size.
    Affine2 LocalToScreenMatrix() const;
};
