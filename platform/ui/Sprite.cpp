#include "platform/ui/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/log/Log.h"
#include "platform/ui/Fonts.h"

namespace {
std::optional<Sprite> Decode(SDL_RWops* rw, const std::string& name) {
    if (!rw) {
        Log::Warning("Picture refused: " + name + " (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) {
        Log::Warning("Picture refused: " + name + " (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    if (raw->w <= 0 || raw->h <= 0 || raw->w > Sprite::maxPictureSide || raw->h > Sprite::maxPictureSide) {
        Log::Warning("Picture refused: " + name + " (" + std::to_string(raw->w) + "x" +
                     std::to_string(raw->h) + " is out of range)");
        SDL_FreeSurface(raw);
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        Log::Warning("Picture refused: " + name + " (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    auto pic = std::make_shared<PictureData>();
    pic->width = s->w;
    pic->height = s->h;
    pic->rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    SDL_LockSurface(s);
    const size_t row = static_cast<size_t>(s->w) * 4;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pic->rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(s->pixels) +
                        static_cast<size_t>(s->pitch) * static_cast<size_t>(y),
                    row);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return Sprite::FromPicture(std::move(pic));
}
} // namespace

std::optional<Sprite> Sprite::Load(const std::string& path) {
    return Decode(SDL_RWFromFile(path.c_str(), "rb"), path);
}

std::optional<Sprite> Sprite::LoadFromMemory(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        Log::Warning("Picture refused: " + name + " (empty)");
        return std::nullopt;
    }
    return Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
}

float Sprite::aspect() const {
    switch (kind) {
    case Kind::Picture:
        return picture && picture->height > 0
                   ? static_cast<float>(picture->width) / static_cast<float>(picture->height)
                   : 0.0f;
    case Kind::Icon:
        return Fonts::IconAspect(codepoint);
    default:
        return 0.0f;
    }
}
