#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdCreative.h"
#include "platform/engine/Math.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilders.h"

class GameObject;
class Image;
class RectTransform;
class Transform;

// Drawing shared by the ad overlay and the banner strip, on the shared builders: the ad mark, and
// the poster of a creative (its picture, else a built-in poster drawn from its colours).
namespace AdArt {
using UiBuilders::Fill;
using UiBuilders::Label;
using UiBuilders::Rect;
using UiBuilders::Stretch;
Color Mix(Color a, Color b, float t);
// A small mark that says it is an ad ("AD"), as wide as its word needs; position places its pivot
// (its left middle {0, 0.5}, its right middle {1, 0.5}), so that it grows away from an edge.
GameObject& Badge(Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 position, float height,
                  const std::string& mark);

// A creative's poster filling `area` (its rectangle is `size`). The built-in one is a sky of bands
// from the top colour to the bottom one with a zig-zag road of tiles and a ball; Animate moves
// the road along and bounces the ball (the rewarded clip).
struct Poster {
    bool picture = false;
    Vector2 size{0.0f};
    float roadBottom = -0.42f, roadTop = 0.46f; // where the road runs, in heights from the middle
    std::vector<RectTransform*> tiles;
    std::vector<Image*> tileImages;
    RectTransform* ball = nullptr;
    RectTransform* pictureRect = nullptr;
};
Poster BuildPoster(GameObject& area, const AdCreative& creative, Vector2 size, float roadBottom = -0.42f,
                   float roadTop = 0.46f);
void Animate(Poster& poster, float seconds);
} // namespace AdArt
