#pragma once
// Builders of UI trees for tests: a canvas, rectangles and images placed on their parent.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

inline Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject& o = GameObject::Create(name);
    Canvas& c = o.AddComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

// An element of `size` canvas units whose pivot sits at `pos` from the parent's centre.
inline GameObject& MakeRect(const std::string& name, Transform& parent, const Vector2& pos = {0, 0},
                            const Vector2& size = {100, 100}) {
    GameObject& o = GameObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

inline Image& MakeImage(const std::string& name, Transform& parent, const Vector2& pos, const Vector2& size) {
    return MakeRect(name, parent, pos, size).AddComponent<Image>();
}
