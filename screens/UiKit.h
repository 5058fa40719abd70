#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gameplay/GameLook.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilders.h"
#include "services/TagReplacement.h"

// The game's look for its screens and popups, on the shared builders: its colours, labels, icons and
// the controls named after the action they are wired to. Sizes are canvas units of the portrait
// 1080 x 1920 reference.
namespace UiKit {
// Icon font code points.
inline constexpr char32_t kPlay = 0xF04B, kPause = 0xF04C, kHome = 0xF015, kVolumeOn = 0xF028,
                          kVolumeOff = 0xF026, kClose = 0xF00D, kGem = 0xF219, kTrophy = 0xF091,
                          kVideo = 0xF03D;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk = GameLook::Rgb(58, 52, 84);
inline constexpr Color kAccent = GameLook::Rgb(255, 122, 89);
// The see-through dark backing of the white icons laid on the play field: it reads on the white
// road as on every backdrop.
inline constexpr Color kGlass{0.10f, 0.05f, 0.16f, 0.34f};
inline constexpr Color kDim{0.08f, 0.06f, 0.14f, 0.55f};
inline constexpr Color kCardFace{1.0f, 0.98f, 0.96f, 1.0f};
inline constexpr Color kQuietFace{0.9f, 0.88f, 0.92f, 1.0f};

using Anchor = UiBuilders::Anchor;
using UiBuilders::kBottom;
using UiBuilders::kCentre;
using UiBuilders::kLeft;
using UiBuilders::kRight;
using UiBuilders::kTop;
using UiBuilders::kTopLeft;
using UiBuilders::kTopRight;
using UiBuilders::Rect;

// The shared builders under the names the game's screens know them by.
inline GameObject& FullScreen(const std::string& name, Transform& parent) {
    return UiBuilders::Stretch(name, parent);
}
inline Image& AddImage(GameObject& o, Sprite sprite, Color color, bool raycast = false) {
    return UiBuilders::Fill(o, std::move(sprite), color, raycast);
}
inline Text& AddText(GameObject& o, std::string text, float size, Color color,
                     FontFace font = FontFace::Bold) {
    return UiBuilders::Label(o, std::move(text), size, color, font);
}
// A text on an object of its own, white with a soft shadow unless told otherwise.
Text& Label(const std::string& name, Transform& parent, Anchor a, Vector2 pos, Vector2 size, std::string text,
            float fontSize, Color color = kWhite, bool shadow = true);
Image& Icon(GameObject& parent, char32_t codepoint, float size, Color color);
// A control named after its action: a raycast-taking face, press feedback, then the action.
GameObject& Control(const std::string& name, Transform& parent, Anchor a, Vector2 pos, Vector2 size,
                    Sprite face, Color color, std::function<void()> action);
GameObject& RoundButton(const std::string& name, Transform& parent, Anchor a, Vector2 pos, float size,
                        char32_t icon, Color face, Color iconColor, std::function<void()> action);
// A round glass button of the home screen's menu with its caption under it; returns the caption.
Text& MenuButton(Transform& menu, const std::string& name, Anchor side, Vector2 pos, char32_t icon,
                 const std::string& caption, std::function<void()> action);
GameObject& PillButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                       const std::string& text, Color face, Color textColor, std::function<void()> action,
                       char32_t icon = 0);
// A dark outline round a white text drawn over the play field, so it reads on the white road in
// every theme; width in canvas units (large digits take a wider one).
Text& OverRoad(Text& label, float width = 5.0f);
// The gem balance: an icon and a label for the wallet to fill.
Text& GemCounter(Transform& parent, Anchor a, Vector2 pos);
// A light rounded card that takes taps (so nothing behind it does).
GameObject& Card(const std::string& name, Transform& parent, Vector2 size);
GameObject& Dimmer(Transform& parent, bool blocksTaps);

// A modal popup, hidden: a full-screen dimmer that takes every tap and a card as its first child.
// With an entrance, the card pops in whenever the popup is shown through it.
struct Popup {
    GameObject& root;
    GameObject& card;
};
Popup MakePopup(const std::string& name, Transform& parent, Vector2 cardSize, bool withEntrance = true);
// A round close control in the card's top right corner.
GameObject& CloseButton(const std::string& name, GameObject& card, std::function<void()> action);
// A coloured disc with an icon, centred at y below the card's top.
GameObject& Badge(GameObject& card, float y, char32_t icon, Color face);
// Dark text on a card, at y below its top.
Text& CardTitle(GameObject& card, float y, const std::string& text, float size = 92.0f);
Text& CardText(GameObject& card, float y, const std::string& text, float size = 44.0f, float height = 120.0f);
// The text of a pill button.
Text& PillLabel(GameObject& pill);
// Shows the text of a tag (with its values put in) in the language in force from now on, shrinking
// to fit when a language runs longer.
Text& Localized(Text& label, const std::string& tag, std::vector<TagReplacement> replacements = {});
} // namespace UiKit
