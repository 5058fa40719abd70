#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Placement of a UI element inside its parent's rectangle, in canvas units.
// Scale and rotation come from the object's Transform.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};
