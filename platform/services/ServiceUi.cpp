#include "platform/services/ServiceUi.h"

#include "platform/ui/Button.h"

namespace ServiceUi {
Text& Label(GameObject& o, const std::string& text, float size, Color color, FontFace font,
            TextAnchor alignment) {
    Text& t = UiBuilders::Label(o, text, size, color, font, alignment);
    t.bestFit = true;
    t.minFontSize = size * 0.5f;
    return t;
}

Image& Glyph(GameObject& o, char32_t codepoint, Color color) {
    return UiBuilders::Fill(o, Sprite::Icon(codepoint), color);
}

GameObject& Tappable(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Sprite face, Color color, std::function<void()> action) {
    GameObject& o = Rect(name, parent, anchor, pos, size);
    UiBuilders::Fill(o, std::move(face), color, true);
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
