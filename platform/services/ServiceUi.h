#pragma once
// Small builders for the local services' own screens and banners (canvas units of the portrait
// 1080 x 1920 reference). They draw in a neutral look of their own, apart from the game's.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ServiceUi {
inline constexpr Color kSheet{0.11f, 0.12f, 0.15f, 0.97f};
inline constexpr Color kRow{1.0f, 1.0f, 1.0f, 0.06f};
inline constexpr Color kAccent{0.20f, 0.72f, 0.48f, 1.0f};
inline constexpr Color kTextMain{0.96f, 0.97f, 0.98f, 1.0f};
inline constexpr Color kTextQuiet{0.68f, 0.71f, 0.76f, 1.0f};
inline constexpr Color kCard{0.16f, 0.17f, 0.21f, 0.98f};

GameObject& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 Vector2 pivot = {0.5f, 0.5f});
GameObject& Stretch(const std::string& name, Transform& parent);
Image& Fill(GameObject& o, Sprite sprite, Color color, bool raycast = false);
Text& Label(GameObject& o, const std::string& text, float size, Color color,
            FontFace font = FontFace::Regular, TextAnchor alignment = TextAnchor::MiddleLeft);
Image& Glyph(GameObject& o, char32_t codepoint, Color color);
// A control that takes taps and runs action on a click.
GameObject& Tappable(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Sprite face, Color color, std::function<void()> action);
// "{key}" in text replaced by value.
std::string Fill(std::string text, const std::string& key, const std::string& value);
} // namespace ServiceUi
