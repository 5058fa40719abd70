#include "screens/UiKit.h"

#include "effects/ButtonPress.h"
#include "effects/PopupEntrance.h"
#include "platform/ui/RectTransform.h"
#include "services/LocalizedText.h"

namespace UiKit {
Text& Label(const std::string& name, Transform& parent, Anchor a, Vector2 pos, Vector2 size, std::string text,
            float fontSize, Color color, bool shadow) {
    Text& t = AddText(Rect(name, parent, a, pos, size), std::move(text), fontSize, color);
    t.shadow = shadow;
    t.shadowColor = {0.25f, 0.12f, 0.2f, 0.35f};
    t.shadowOffset = {0.0f, -6.0f};
    return t;
}

Image& Icon(GameObject& parent, char32_t codepoint, float size, Color color) {
    return AddImage(Rect("icon", parent.transform(), kCentre, {0, 0}, {size, size}), Sprite::Icon(codepoint),
                    color);
}

// A control named after its action: a raycast-taking face, press feedback, then the action.
GameObject& Control(const std::string& name, Transform& parent, Anchor a, Vector2 pos, Vector2 size,
                    Sprite face, Color color, std::function<void()> action) {
    GameObject& o = Rect(name, parent, a, pos, size);
    AddImage(o, face, color, true);
    o.AddComponent<ButtonPress>().onClick.push_back(std::move(action));
    return o;
}

GameObject& RoundButton(const std::string& name, Transform& parent, Anchor a, Vector2 pos, float size,
                        char32_t icon, Color face, Color iconColor, std::function<void()> action) {
    GameObject& o = Control(name, parent, a, pos, {size, size}, Sprite::Circle(), face, std::move(action));
    Icon(o, icon, size * 0.45f, iconColor);
    return o;
}

Text& MenuButton(Transform& menu, const std::string& name, Anchor side, Vector2 pos, char32_t icon,
                 const std::string& caption, std::function<void()> action) {
    RoundButton(name, menu, side, pos, 150, icon, kGlass, kWhite, std::move(action));
    Text& t = Label(name + "Caption", menu, side, {pos.x, pos.y - 108}, {250, 50}, caption, 32, kWhite, true);
    t.wrap = false;
    return OverRoad(t);
}

GameObject& PillButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                       const std::string& text, Color face, Color textColor, std::function<void()> action,
                       char32_t icon) {
    GameObject& o = Control(name, parent, kCentre, pos, size, Sprite::RoundedRect(size.y * 0.5f), face,
                            std::move(action));
    const float iconSize = size.y * 0.42f;
    const float iconX = -size.x * 0.5f + size.y * 0.55f;
    // Beside an icon the text keeps to the pill's part right of it, so a long label never runs over it.
    const float left = icon ? iconX + iconSize * 0.5f + 10.0f : -size.x * 0.5f + 20.0f;
    const float right = size.x * 0.5f - 20.0f;
    AddText(Rect("label", o.transform(), kCentre, {(left + right) * 0.5f, 0}, {right - left, size.y}), text,
            size.y * 0.36f, textColor);
    if (icon) {
        Image& i = Icon(o, icon, iconSize, textColor);
        i.gameObject().GetComponent<RectTransform>()->anchoredPosition = {iconX, 0.0f};
    }
    return o;
}

Text& OverRoad(Text& label, float width) {
    label.outline = true;
    label.outlineColor = {0.10f, 0.05f, 0.16f, 0.55f};
    label.outlineWidth = width;
    return label;
}

// The gem balance: an icon and a label the wallet fills.
Text& GemCounter(Transform& parent, Anchor a, Vector2 pos) {
    GameObject& box = Rect("Gems", parent, a, pos, {300, 110});
    AddImage(box, Sprite::RoundedRect(55), kGlass);
    Image& gem = Icon(box, kGem, 56, GameLook::gemColor);
    gem.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-100, 0};
    Text& t = AddText(Rect("count", box.transform(), kCentre, {50, 0}, {180, 100}), "0", 54, kWhite);
    t.alignment = TextAnchor::MiddleLeft;
    return t;
}

GameObject& Card(const std::string& name, Transform& parent, Vector2 size) {
    GameObject& card = Rect(name, parent, kCentre, {0, 0}, size);
    AddImage(card, Sprite::RoundedRect(60), kCardFace, true);
    return card;
}

GameObject& Dimmer(Transform& parent, bool blocksTaps) {
    GameObject& o = FullScreen("Dim", parent);
    AddImage(o, Sprite::White(), kDim, blocksTaps);
    return o;
}

Popup MakePopup(const std::string& name, Transform& parent, Vector2 cardSize, bool withEntrance) {
    GameObject& popup = FullScreen(name, parent);
    AddImage(popup, Sprite::White(), kDim, true);
    GameObject& card = Card("Card", popup.transform(), cardSize);
    if (withEntrance) popup.AddComponent<PopupEntrance>().scaleObjects = {&card};
    popup.SetActive(false);
    return {popup, card};
}

GameObject& CloseButton(const std::string& name, GameObject& card, std::function<void()> action) {
    return RoundButton(name, card.transform(), kTopRight, {-80, -80}, 104, kClose, kQuietFace, kInk,
                       std::move(action));
}

GameObject& Badge(GameObject& card, float y, char32_t icon, Color face) {
    GameObject& badge = Rect("Badge", card.transform(), kTop, {0, y}, {210, 210});
    AddImage(badge, Sprite::Circle(), face);
    Icon(badge, icon, 100, kWhite);
    return badge;
}

Text& CardTitle(GameObject& card, float y, const std::string& text, float size) {
    Text& t = Label("Title", card.transform(), kTop, {0, y}, {780, size * 1.4f}, text, size, kInk, false);
    t.wrap = false;
    t.bestFit = true;
    return t;
}

Text& CardText(GameObject& card, float y, const std::string& text, float size, float height) {
    Text& t = Label("Text", card.transform(), kTop, {0, y}, {720, height}, text, size,
                    {kInk.x, kInk.y, kInk.z, 0.8f}, false);
    t.font = FontFace::Regular;
    return t;
}

Text& PillLabel(GameObject& pill) {
    return *pill.transform().Find("label")->gameObject().GetComponent<Text>();
}

Text& Localized(Text& label, const std::string& tag, std::vector<TagReplacement> replacements) {
    label.bestFit = true;
    label.minFontSize = label.fontSize * 0.5f;
    LocalizedText& localized = label.gameObject().AddComponent<LocalizedText>();
    localized.tag = tag;
    localized.replacements = std::move(replacements);
    localized.Refresh();
    return label;
}
} // namespace UiKit
