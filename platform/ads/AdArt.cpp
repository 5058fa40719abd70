#include "platform/ads/AdArt.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kBands = 9;
constexpr int kTiles = 14;
constexpr float kTileSpacing = 0.105f;  // along the road, in poster heights
constexpr float kSegmentLength = 0.42f; // road length between corners, in poster heights
constexpr float kRoadSpeed = 0.16f;     // poster heights a second

// The road's middle line at distance s along it: a zig-zag climbing the poster between its
// bottom and top lines (fractions of the height from the middle).
Vector2 RoadPoint(const AdArt::Poster& p, float s) {
    const float span = kTileSpacing * static_cast<float>(kTiles);
    const float phase = s / kSegmentLength;
    // With corners every 0.42, s = 0 gives 1, s = 0.21 gives 0, s = 0.42 gives -1 and s = 0.84 is
    // back at 1.
    const float tri = std::fabs(std::fmod(phase, 2.0f) - 1.0f) * 2.0f - 1.0f; // -1 .. 1 and back
    const float x = tri * std::min(p.size.x, p.size.y) * kSegmentLength * 0.45f;
    // The 14 tiles span 1.47, so s = 0 lands on roadBottom and s = 1.47 on roadTop.
    const float y = p.size.y * (p.roadBottom + (p.roadTop - p.roadBottom) * s / span);
    return {x, y};
}

// Tiles run down the road and come round again; they fade in at its far end and out at the near one.
void PlaceTiles(AdArt::Poster& p, float offset) {
    const float span = kTileSpacing * static_cast<float>(p.tiles.size());
    for (size_t i = 0; i < p.tiles.size(); ++i) {
        // The inner fmod can be negative once offset passes the tile's own distance; adding span
        // and wrapping again brings it into the road's range. Tile 0 at offset 0.21 goes from
        // -0.21 to 1.26, near the top.
        const float s =
            std::fmod(std::fmod(static_cast<float>(i) * kTileSpacing - offset, span) + span, span);
        p.tiles[i]->anchoredPosition = RoadPoint(p, s);
        // The near fade takes one tile spacing and the far fade two, so a tile is transparent when
        // it jumps from the bottom to the top. At s = 0.0525 its alpha is 0.5.
        const float near = std::min(1.0f, s / kTileSpacing);
        const float far = std::min(1.0f, (span - s) / (kTileSpacing * 2.0f));
        p.tileImages[i]->color.w = std::min(near, far);
    }
}

float TileSize(const AdArt::Poster& p) {
    return std::min(p.size.x, p.size.y) * 0.09f;
}
} // namespace

namespace AdArt {
// Blends alpha along with the colour and does not clamp t: 0 gives a, 1 gives b.
Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

GameObject& Badge(Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 position, float height,
                  const std::string& mark) {
    const float fontSize = height * 0.62f;
    const float word =
        static_cast<float>(Fonts::MeasureWidth(Fonts::Get(FontFace::Bold, static_cast<int>(fontSize)), mark));
    // At height 40 the badge is at least 76 wide; a word wider than 40 stretches it to the word
    // plus 36.
    GameObject& badge =
        Rect("AdBadge", parent, anchor, position, {std::max(height * 1.9f, word + height * 0.9f), height});
    // Rect leaves the pivot alone, so it is set here to make position refer to the caller's chosen
    // edge.
    badge.GetComponent<RectTransform>()->pivot = pivot;
    Fill(badge, Sprite::RoundedRect(height * 0.3f), {1.0f, 0.84f, 0.3f, 1.0f});
    Text& label = Label(Stretch("label", badge.transform()), mark, fontSize, {0.2f, 0.16f, 0.1f, 1.0f});
    label.wrap = false;
    return badge;
}

Poster BuildPoster(GameObject& area, const AdCreative& c, Vector2 size, float roadBottom, float roadTop) {
    Poster p;
    p.size = size;
    p.roadBottom = roadBottom;
    p.roadTop = roadTop;
    if (!c.picture.empty()) {
        // A picture that fails to load falls through to the drawn poster. One that loads returns
        // early, leaving tiles empty and ball null.
        if (std::optional<Sprite> picture = Sprite::Load(c.picture)) {
            // The darkened backing fills the parts of the area that the picture leaves uncovered
            // when it keeps its aspect.
            Fill(Stretch("PosterBack", area.transform()), Sprite::White(), Mix(c.top, {0, 0, 0, 1}, 0.6f));
            GameObject& shown = Stretch("PosterPicture", area.transform());
            Image& img = Fill(shown, *picture, {1, 1, 1, 1});
            img.preserveAspect = true;
            p.picture = true;
            p.pictureRect = shown.GetComponent<RectTransform>();
            return p;
        }
    }
    // The sky: bands from the top colour down to the bottom one.
    const float band = size.y / static_cast<float>(kBands);
    for (int i = 0; i < kBands; ++i) {
        // Sampling at band centres gives t from about 0.06 to 0.94, so neither end colour appears
        // unmixed.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(kBands);
        // Bands hang from the top edge, and the extra unit of height makes neighbours overlap so
        // that no seam shows.
        GameObject& b = Rect("Band", area.transform(), {0.5f, 1.0f},
                             {0.0f, -band * (static_cast<float>(i) + 0.5f)}, {size.x, band + 1.0f});
        Fill(b, Sprite::White(), Mix(c.top, c.bottom, t));
    }
    // A low sun behind the far end of the road.
    const float sunSide = std::min(size.x, size.y) * 0.4f;
    GameObject& sun =
        Rect("Sun", area.transform(), {0.5f, 0.5f},
             {size.x * 0.2f, size.y * (roadBottom + (roadTop - roadBottom) * 0.72f)}, {sunSide, sunSide});
    Fill(sun, Sprite::Circle(), Mix(c.top, {1, 1, 1, 1}, 0.55f));
    const float tile = TileSize(p);
    // A two-colour road, like the game's, and a dark ball on it.
    const Color tileLight = Mix(c.bottom, {1, 1, 1, 1}, 0.82f);
    const Color tileShade = Mix(c.accent, {1, 1, 1, 1}, 0.1f);
    for (int i = 0; i < kTiles; ++i) {
        GameObject& t = Rect("Tile", area.transform(), {0.5f, 0.5f}, {0, 0}, {tile, tile});
        // Colours change in runs of three: tiles 0 to 2 are light, 3 to 5 shaded.
        Fill(t, Sprite::RoundedRect(tile * 0.18f), (i / 3) % 2 == 0 ? tileLight : tileShade);
        t.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        p.tiles.push_back(t.GetComponent<RectTransform>());
        p.tileImages.push_back(t.GetComponent<Image>());
    }
    // Needs the tile lists filled and the road limits set; it also gives the tiles their first
    // fade.
    PlaceTiles(p, 0.0f);
    GameObject& ball =
        Rect("Ball", area.transform(), {0.5f, 0.5f},
             RoadPoint(p, kTileSpacing * 2.0f) + Vector2(0.0f, tile * 0.7f), {tile * 0.8f, tile * 0.8f});
    Fill(ball, Sprite::Circle(), c.ink);
    p.ball = ball.GetComponent<RectTransform>();
    return p;
}

void Animate(Poster& p, float seconds) {
    if (p.picture) {
        // A slow push in on the picture.
        if (p.pictureRect) {
            // The scale swings between 0.95 and 1.05, one full cycle taking about seven seconds.
            const float s = 1.0f + 0.05f * std::sin(seconds * 0.9f);
            p.pictureRect->transform().SetLocalScale({s, s, 1.0f});
        }
        return;
    }
    PlaceTiles(p, seconds * kRoadSpeed);
    if (p.ball) {
        const float tile = TileSize(p);
        // The absolute sine gives bounces that never go below the resting height, about 1.7 a
        // second. The ball keeps its place on the road while the tiles pass under it.
        const float hop = std::fabs(std::sin(seconds * 5.2f)) * tile * 0.9f;
        p.ball->anchoredPosition = RoadPoint(p, kTileSpacing * 2.0f) + Vector2(0.0f, tile * 0.7f + hop);
    }
}
} // namespace AdArt
