#include "app/scenes/WindowIcon.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "gameplay/GameLook.h"
#include "platform/window/Window.h"

namespace {
uint32_t Pack(const SDL_PixelFormat* sideOffset, const Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_MapRGBA(sideOffset, byte(c.x), byte(c.y), byte(c.z), byte(alpha));
}
} // namespace

void SetGameWindowIcon() {
    SDL_Window* window = Window::sdlWindow();
    if (!window) return;
    constexpr int kSize = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    auto* pixels = static_cast<uint32_t*>(icon->pixels);
    const float r = kSize * 0.42f, c = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Half the ball in each colour set, with a soft edge and a light band.
            const Color& base = dx + dy < 0.0f ? GameLook::ball1 : GameLook::ball2;
            const bool band = std::fabs(dy - dx * 0.35f) < kSize * 0.05f;
            const Color shade = band ? base + (Color(1.0f) - base) * 0.55f : base;
            const float alpha = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            pixels[y * (icon->pitch / 4) + x] = Pack(icon->format, shade, alpha);
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
