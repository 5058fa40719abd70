#pragma once
// The builders every canvas of the program is made of: placed rectangles, stretched ones, images
// and texts on them. Sizes and positions are canvas units; a look of its own (the game's, the ads',
// the services') is built on top of these.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace UiBuilders {
// The part of the parent a rectangle is anchored to, in fractions of its size (a point when min
// and max are the same).
struct Anchor {
    Vector2 min, max;
};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor kBottom{{0.5f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchor kLeft{{0.0f, 0.5f}, {0.0f, 0.5f}};
inline constexpr Anchor kRight{{1.0f, 0.5f}, {1.0f, 0.5f}};
inline constexpr Anchor kTopLeft{{0.0f, 1.0f}, {0.0f, 1.0f}};
inline constexpr Anchor kTopRight{{1.0f, 1.0f}, {1.0f, 1.0f}};

// A new child of parent with a rectangle of size whose pivot stands at position from the anchor.
GameObject& Rect(const std::string& name, Transform& parent, Anchor anchor, Vector2 position, Vector2 size,
                 Vector2 pivot = {0.5f, 0.5f});
GameObject& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 pivot = {0.5f, 0.5f});
// A new child covering its parent, less inset on every side.
GameObject& Stretch(const std::string& name, Transform& parent, float inset = 0.0f);
// An image on o; takesTaps makes it a raycast target.
Image& Fill(GameObject& o, Sprite sprite, Color color, bool takesTaps = false);
// A text on o that lets taps through.
Text& Label(GameObject& o, std::string text, float size, Color color, FontFace face = FontFace::Bold,
            TextAnchor alignment = TextAnchor::MiddleCenter);
} // namespace UiBuilders
