#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

class Canvas;
class Component;
class GameObject;
class Graphic;
class Transform;

// Where an element sits relative to its parent: the local map (about the pivot) and its own
// rectangle in that local space.
struct UiPlacement {
    Affine2 local{1.0f};
    UiRect rect;
};
// Places an element inside parentRect (the parent's own local rectangle). rt may be null: the
// element then covers the parent's rectangle. Only the Transform's local position (x, y),
// scale (x, y) and z Euler angle are read.
UiPlacement PlaceUiElement(const RectTransform* rt, const Transform& t, const UiRect& parentRect);

// One active object of a canvas tree, in drawing order.
struct UiNode {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr; // the object's first graphic, enabled or not; may be null
    Canvas* canvas = nullptr;   // the root canvas of the tree
    Affine2 toScreen{1.0f};     // local space to screen pixels
    UiRect rect;                // own rectangle in local space (canvas units)
    float canvasScale = 1.0f;   // screen pixels per canvas unit of the root canvas
    float alpha = 1.0f;         // product of the enclosing canvas groups' alphas
    bool blocksRaycasts = true; // every enclosing canvas group lets raycasts through to it
    bool interactable = true;   // every enclosing canvas group is interactable
    int parent = -1;            // index of the parent node, -1 for a canvas root
};

// The flattened UI of every active root canvas: canvases in sort order, each tree depth first
// with parents before children and later siblings after (so later entries draw on top).
class UiLayout {
  public:
    void Build(int screenWidth, int screenHeight);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // Index of the topmost node whose graphic takes raycasts and contains the pixel; -1 if none.
    int Raycast(const Vector2& pixel) const;
    // Whether the pixel lies inside node i's rectangle (after scale and rotation).
    bool NodeContains(int i, const Vector2& pixel) const;
    // Whether node i's graphic can take raycasts at all (enabled, flagged, not blocked by a group).
    bool TakesRaycasts(int i) const;

  private:
    static constexpr int8_t kRectTransform = 1, kCanvasGroup = 2, kGraphic = 4;
    // Which of the three the component is, from its cache.
    static int8_t Roles(const Component& c);
    void Visit(GameObject& obj, int parent, bool isRoot);
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    Canvas* canvas_ = nullptr;
    int width_ = 0, height_ = 0;
};
