/*
 * Builds the small UI objects the services' screens are made of, each a child object with a
 * RectTransform and at most one graphic. Rect and Stretch make the object, Fill, Label and Glyph
 * add a graphic to it, and Tappable combines Rect, Fill and a Button.
 */
#include "platform/services/ServiceUi.h"

#include "platform/ui/Button.h"

namespace ServiceUi {
GameObject& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 Vector2 pivot) {
    GameObject& o = GameObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    // Equal anchors pin the object to one point of the parent, which makes sizeDelta its actual
    // size.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

GameObject& Stretch(const std::string& name, Transform& parent) {
    GameObject& o = GameObject::Create(name, &parent);
    o.AddComponent<RectTransform>().StretchToParent();
    return o;
}

Image& Fill(GameObject& o, Sprite sprite, Color color, bool raycast) {
    Image& img = o.AddComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = raycast;
    return img;
}

Text& Label(GameObject& o, const std::string& text, float size, Color color, FontFace font,
            TextAnchor alignment) {
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.font = font;
    t.alignment = alignment;
    // Labels let taps through to the control beneath them.
    t.raycastTarget = false;
    t.bestFit = true;
    // Best fit may shrink long text to half the size asked for, such as 42 down to 21.
    t.minFontSize = size * 0.5f;
    return t;
}

Image& Glyph(GameObject& o, char32_t codepoint, Color color) {
    return Fill(o, Sprite::Icon(codepoint), color);
}

GameObject& Tappable(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Sprite face, Color color, std::function<void()> action) {
    GameObject& o = Rect(name, parent, anchor, pos, size);
    // The face has to be a raycast target, or the Button would get no clicks.
    Fill(o, std::move(face), color, true);
    o.AddComponent<Button>().onClick.push_back(std::move(action));
    return o;
}

std::string Fill(std::string text, const std::string& key, const std::string& value) {
    const std::string tag = "{" + key + "}";
    // The search resumes behind the inserted value, so a value that contains the tag is not
    // expanded again and the loop ends.
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
    return text;
}
} // namespace ServiceUi
