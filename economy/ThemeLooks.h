#pragma once
#include <array>

#include "gameplay/GameLook.h"

// The nine themes as the scene sets them up: name, price, the backdrop's three bands (the middle
// one is the camera's background and the fog every sinking piece fades into, so the bands stay
// close to it: a piece sinking at the top or bottom of the view must vanish there too), the road's faces
// and the tint of the theme's ambient effect. The blocks and the ball keep their two colour sets
// in every theme, so the colour rule reads the same on every backdrop.
namespace ThemeLooks {
struct ThemeLook {
    const char* name;
    int price;
    Color skyTop, skyMiddle, skyBottom;
    Color roadTop, roadFront, roadLeft;
    Color effectTint;
    Color arrow; // the corner arrows: dark on light skies, light on dark ones
};

constexpr Color Rgba(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
using GameLook::Rgb;

inline constexpr std::array<ThemeLook, 9> kThemes{{
    {"Peach Dusk", 0, GameLook::skyTop, GameLook::skyMiddle, GameLook::skyBottom, GameLook::roadTop,
     GameLook::roadFront, GameLook::roadLeft, Rgba(255, 255, 255, 0.75f), GameLook::arrowSign},
    {"Mint Lagoon", 60, Rgb(146, 222, 206), Rgb(124, 210, 196), Rgb(108, 194, 196), Rgb(248, 252, 250),
     Rgb(182, 214, 212), Rgb(138, 180, 184), Rgba(255, 255, 240, 0.8f), GameLook::arrowSign},
    {"Lilac Dream", 100, Rgb(200, 176, 242), Rgb(186, 160, 236), Rgb(170, 146, 228), Rgb(251, 249, 255),
     Rgb(204, 194, 230), Rgb(164, 152, 204), Rgba(255, 255, 255, 0.8f), GameLook::arrowSign},
    {"Coral Sunset", 150, Rgb(252, 152, 122), Rgb(246, 132, 118), Rgb(228, 114, 128), Rgb(255, 248, 240),
     Rgb(230, 186, 190), Rgb(190, 140, 160), Rgba(255, 240, 200, 0.85f), GameLook::arrowSign},
    {"Winter Night", 200, Rgb(76, 100, 160), Rgb(62, 84, 142), Rgb(50, 68, 124), Rgb(244, 248, 255),
     Rgb(176, 190, 220), Rgb(132, 148, 190), Rgba(255, 255, 255, 0.9f), Rgb(236, 240, 255)},
    {"Firefly Forest", 300, Rgb(104, 176, 124), Rgb(88, 160, 112), Rgb(72, 142, 104), Rgb(250, 252, 244),
     Rgb(196, 214, 190), Rgb(150, 176, 150), Rgba(255, 236, 120, 0.9f), GameLook::arrowSign},
    {"Deep Sea", 400, Rgb(44, 134, 190), Rgb(30, 116, 172), Rgb(22, 96, 152), Rgb(240, 250, 255),
     Rgb(168, 204, 224), Rgb(120, 160, 196), Rgba(220, 245, 255, 0.45f), Rgb(240, 250, 255)},
    {"Grape Soda", 500, Rgb(128, 84, 184), Rgb(112, 68, 168), Rgb(96, 54, 150), Rgb(252, 246, 255),
     Rgb(206, 186, 230), Rgb(160, 136, 196), Rgba(255, 230, 255, 0.45f), Rgb(255, 240, 255)},
    {"Starry Night", 800, Rgb(36, 34, 78), Rgb(28, 26, 64), Rgb(20, 18, 48), Rgb(236, 236, 250),
     Rgb(160, 160, 200), Rgb(110, 110, 156), Rgba(255, 255, 255, 0.95f), Rgb(255, 238, 184)},
}};

// The fog of a theme number; theme 0's for a number that names no theme.
constexpr Color Fog(int theme) {
    return theme >= 0 && theme < static_cast<int>(kThemes.size())
               ? kThemes[static_cast<size_t>(theme)].skyMiddle
               : kThemes[0].skyMiddle;
}
} // namespace ThemeLooks
