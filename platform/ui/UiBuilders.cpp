#include "platform/ui/UiBuilders.h"

namespace UiBuilders {
GameObject& Rect(const std::string& name, Transform& parent, Anchor anchor, Vector2 position, Vector2 size,
                 Vector2 pivot) {
    GameObject& o = GameObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = anchor.min;
    rt.anchorMax = anchor.max;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
}

GameObject& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 pivot) {
    return Rect(name, parent, Anchor{anchor, anchor}, position, size, pivot);
}

GameObject& Stretch(const std::string& name, Transform& parent, float inset) {
    GameObject& o = GameObject::Create(name, &parent);
    o.AddComponent<RectTransform>().StretchToParent(inset);
    return o;
}

Image& Fill(GameObject& o, Sprite sprite, Color color, bool takesTaps) {
    Image& img = o.AddComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = takesTaps;
    return img;
}

Text& Label(GameObject& o, std::string text, float size, Color color, FontFace face, TextAnchor alignment) {
    Text& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.font = face;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}
} // namespace UiBuilders
