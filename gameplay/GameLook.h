#pragma once
#include <array>

#include "platform/engine/Math.h"

// The look and the setup values of the game scene.
namespace GameLook {
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// Road pieces and corner connectors.
inline constexpr Color roadTop = Rgb(250, 247, 242);
inline constexpr Color roadFront = Rgb(206, 196, 214);
inline constexpr Color roadLeft = Rgb(170, 158, 186);

// Colour set 1 is light and warm, set 2 dark and cool: they differ in lightness as well as hue,
// so the colour rule stays readable without telling hues apart.
inline constexpr Color set1Top = Rgb(255, 206, 84);
inline constexpr Color set1Front = Rgb(240, 160, 52);
inline constexpr Color set1Left = Rgb(214, 128, 40);
inline constexpr Color set2Top = Rgb(72, 84, 190);
inline constexpr Color set2Front = Rgb(52, 60, 150);
inline constexpr Color set2Left = Rgb(38, 44, 118);

// The high-contrast look: set 1 bright yellow, set 2 near black, and each marked on its top by a
// shape (a dark square on set 1, a white cross on set 2) for players who see little colour.
inline constexpr Color contrast1Top = Rgb(255, 232, 0);
inline constexpr Color contrast1Front = Rgb(232, 200, 0);
inline constexpr Color contrast1Left = Rgb(200, 168, 0);
inline constexpr Color contrast2Top = Rgb(30, 30, 38);
inline constexpr Color contrast2Front = Rgb(18, 18, 24);
inline constexpr Color contrast2Left = Rgb(8, 8, 12);
inline constexpr Color contrastMark1 = Rgb(20, 20, 28);
inline constexpr Color contrastMark2 = Rgb(255, 255, 255);
inline constexpr Color contrastBall1 = Rgb(255, 226, 0);
inline constexpr Color contrastBall2 = Rgb(26, 26, 34);

inline constexpr Color ball1 = Rgb(255, 200, 70);
inline constexpr Color ball2 = Rgb(80, 92, 205);
inline constexpr Color gemColor = Rgb(72, 226, 240);
inline constexpr Color arrowSign = Rgb(66, 62, 84);

// Theme 0: the backdrop from top to bottom, and the fog that sunk pieces fade into.
// A gentle gradient around the fog colour, so that sunk pieces vanish into it wherever they are.
inline constexpr Color skyTop = Rgb(253, 196, 166);
inline constexpr Color skyMiddle = Rgb(252, 178, 160);
inline constexpr Color skyBottom = Rgb(236, 164, 180);
inline constexpr Color theme0 = skyMiddle;

// Gameplay setup values.
inline constexpr float ballSpeed = 7.5f;       // units per second
inline constexpr float ballRollSpeed = 860.0f; // degrees per second: rolling without slipping
inline constexpr float colorBlend = 0.35f;
inline constexpr float ballHeight = 2.5f;
inline constexpr float blockTall = 0.8f;
inline constexpr float blockWidth = 0.6f; // along the road
inline constexpr float blockSize = 1.2f;  // across the road
inline constexpr float arrowOffset = 1.7f;
inline constexpr float arrowSwing = 0.12f;
// The camera eases towards the corner ahead. Faster, it runs so far ahead on a long sideways
// stretch that the ball leaves the view; the view is wide enough to show the corner ahead a second
// before the ball gets there.
inline constexpr float cameraSpeed = 1.4f;
inline constexpr float cameraSize = 14.0f;
// The ball sits below the middle of the view, so more of the road ahead shows.
inline constexpr float cameraLift = 3.5f;
inline constexpr Vector3 cameraAngles{55.0f, 20.0f, 0.0f};
inline constexpr float cameraDistance = 45.0f;
inline constexpr float burstTime = 0.5f;
} // namespace GameLook
