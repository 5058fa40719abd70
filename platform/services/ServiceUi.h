#pragma once
// The local services' own look for their screens and banners (canvas units of the portrait
// 1080 x 1920 reference), neutral and apart from the game's, on the shared builders.
#include <functional>
#include <string>

#include "platform/ui/UiBuilders.h"

namespace ServiceUi {
inline constexpr Color kSheet{0.11f, 0.12f, 0.15f, 0.97f};
inline constexpr Color kRow{1.0f, 1.0f, 1.0f, 0.06f};
inline constexpr Color kAccent{0.20f, 0.72f, 0.48f, 1.0f};
inline constexpr Color kTextMain{0.96f, 0.97f, 0.98f, 1.0f};
inline constexpr Color kTextQuiet{0.68f, 0.71f, 0.76f, 1.0f};
inline constexpr Color kCard{0.16f, 0.17f, 0.21f, 0.98f};

using UiBuilders::Fill;
using UiBuilders::Rect;
using UiBuilders::Stretch;
// The services' text: regular and left-aligned unless told otherwise, shrinking to half its size
// to fit.
Text& Label(GameObject& o, const std::string& text, float size, Color color,
            FontFace font = FontFace::Regular, TextAnchor alignment = TextAnchor::MiddleLeft);
Image& Glyph(GameObject& o, char32_t codepoint, Color color);
// A control that takes taps and runs action on a click.
GameObject& Tappable(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Sprite face, Color color, std::function<void()> action);
// "{key}" in text replaced by value.
std::string Fill(std::string text, const std::string& key, const std::string& value);
} // namespace ServiceUi
