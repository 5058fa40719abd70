/*
 * Flattens the active canvas trees into one list of nodes, each with its rectangle and its matrix
 * to screen pixels, and finds the node under a pixel by walking that list backwards. Build must
 * run before the queries. Visit adds a parent before its children, so a child can take scale,
 * alpha and group flags from a finished node. Nodes hold raw pointers and indices, so a list is
 * good until the next Build and while its objects live.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

UiPlacement PlaceUiElement(const RectTransform* rt, const Transform& t, const UiRect& parentRect) {
    // Without a RectTransform these defaults give the parent's whole rectangle.
    Vector2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), anchored(0.0f), sizeDelta(0.0f);
    if (rt) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        anchored = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    const Vector2 lo = parentRect.min + anchorMin * parentRect.size;
    const Vector2 hi = parentRect.min + anchorMax * parentRect.size;
    // For a parent from -400 to 400, anchors 0 and 1 and a sizeDelta of -20, the width is 780.
    // With the pivot at 0.5 the rectangle runs from -390 to 390, an inset of 10 on both sides.
    const Vector2 size = hi - lo + sizeDelta;
    const Vector3& lp = t.localPosition();
    const Vector2 pivotPos = lo + (hi - lo) * pivot + anchored + Vector2(lp.x, lp.y);

    UiPlacement p;
    // Putting the pivot at the origin makes scale and rotation act about it. A width of 100 with
    // pivot 0.25 runs from -25 to 75.
    p.rect.min = -pivot * size;
    p.rect.size = size;
    const Vector3& s = t.localScale();
    // Most elements are not turned: no angles to work out for them.
    const Quaternion& q = t.localRotation();
    float c = 1.0f, sn = 0.0f;
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
        // Positive angles turn counter-clockwise with y up: at 90 degrees the x axis lands on (0,
        // s.x).
        const float rad = glm::radians(t.localEulerAngles().z);
        c = std::cos(rad);
        sn = std::sin(rad);
    }
    // Columns: rotated and scaled axes, then the translation.
    p.local = Affine2(Vector3(c * s.x, sn * s.x, 0.0f), Vector3(-sn * s.y, c * s.y, 0.0f),
                      Vector3(pivotPos.x, pivotPos.y, 1.0f));
    return p;
}

void UiLayout::Build(int screenWidth, int screenHeight) {
    nodes_.clear();
    width_ = screenWidth;
    height_ = screenHeight;
    Canvas::ActiveRootCanvases(canvases_);
    for (Canvas* c : canvases_) {
        canvas_ = c;
        Visit(c->gameObject(), -1, true);
    }
    canvas_ = nullptr;
}

// Runs the three dynamic_casts once per component and keeps the bits in uiRoles_, where a negative
// value means not worked out yet. Later builds just read it.
int8_t UiLayout::Roles(const Component& c) {
    if (c.uiRoles_ < 0)
        c.uiRoles_ = static_cast<int8_t>((dynamic_cast<const RectTransform*>(&c) ? kRectTransform : 0) |
                                         (dynamic_cast<const CanvasGroup*>(&c) ? kCanvasGroup : 0) |
                                         (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0));
    return c.uiRoles_;
}

void UiLayout::Visit(GameObject& obj, int parent, bool isRoot) {
    // Returning here leaves out the whole subtree, not this object alone.
    if (!obj.activeSelf() || obj.destroyed()) return;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    for (const auto& comp : obj.components()) {
        Component* c = comp.get();
        const int8_t roles = Roles(*c);
        // The first component of each kind wins. The static_cast is valid because the bit came
        // from a dynamic_cast.
        if (!rt && (roles & kRectTransform)) rt = static_cast<RectTransform*>(c);
        if (!group && (roles & kCanvasGroup)) group = static_cast<CanvasGroup*>(c);
        if (!graphic && (roles & kGraphic)) graphic = static_cast<Graphic*>(c);
    }

    UiNode n;
    n.object = &obj;
    n.graphic = graphic;
    n.canvas = canvas_;
    n.parent = parent;
    if (isRoot) {
        n.canvasScale = canvas_->ScaleFactor(width_, height_);
        n.rect.size = canvas_->CanvasSize(width_, height_);
        n.toScreen = Affine2(Vector3(n.canvasScale, 0, 0), Vector3(0, n.canvasScale, 0), Vector3(0, 0, 1));
    } else {
        // A reference into nodes_, read in full before the push_back below, which may move the
        // elements.
        const UiNode& p = nodes_[static_cast<size_t>(parent)];
        const UiPlacement place = PlaceUiElement(rt, obj.transform(), p.rect);
        n.canvasScale = p.canvasScale;
        n.alpha = p.alpha;
        n.blocksRaycasts = p.blocksRaycasts;
        n.interactable = p.interactable;
        n.rect = place.rect;
        // The right-hand map acts first: own space to the parent's, then the parent's to the
        // screen.
        n.toScreen = p.toScreen * place.local;
    }
    // The group covers its own object's graphic as well as what lies below. Nested alphas of 0.5
    // and 0.5 give 0.25.
    if (group && group->enabled()) {
        n.alpha *= group->alpha;
        n.blocksRaycasts = n.blocksRaycasts && group->blocksRaycasts;
        n.interactable = n.interactable && group->interactable;
    }
    const int self = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    for (Transform* child : obj.transform().children())
        Visit(child->gameObject(), self, false);
}

bool UiLayout::TakesRaycasts(int i) const {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    return n.graphic && n.graphic->enabled() && n.graphic->raycastTarget && n.blocksRaycasts;
}

bool UiLayout::NodeContains(int i, const Vector2& pixel) const {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    const float det = glm::determinant(n.toScreen);
    if (std::abs(det) < 1e-12f) return false; // squashed to nothing
    // Taking the pixel back into local space lets a turned element be tested as a plain rectangle.
    const Vector3 local = glm::inverse(n.toScreen) * Vector3(pixel, 1.0f);
    return n.rect.Contains(Vector2(local.x, local.y));
}

int UiLayout::Raycast(const Vector2& pixel) const {
    // Later nodes draw on top, so the first match from the end is the topmost. The cheap flag test
    // comes before the matrix inverse.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i)
        if (TakesRaycasts(i) && NodeContains(i, pixel)) return i;
    return -1;
}
