#include "platform/io/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>

#include "platform/io/Files.h"

namespace PictureFile {

void SurfaceFree::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Surface DecodeSurface(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    if (bytes.empty()) {
        why = "empty";
        return nullptr;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        why = "too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    Surface raw(IMG_Load_RW(rw, 1));
    if (!raw) {
        why = IMG_GetError();
        return nullptr;
    }
    if (raw->w < limits.minSide || raw->h < limits.minSide || raw->w > limits.maxSide ||
        raw->h > limits.maxSide) {
        why = std::to_string(raw->w) + "x" + std::to_string(raw->h) + " is out of range";
        return nullptr;
    }
    Surface s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!s) why = SDL_GetError();
    return s;
}

std::optional<PictureData> Decode(std::span<const uint8_t> bytes, const PictureLimits& limits,
                                  std::string& why) {
    const Surface s = DecodeSurface(bytes, limits, why);
    if (!s) return std::nullopt;
    PictureData pic;
    pic.width = s->w;
    pic.height = s->h;
    const size_t row = static_cast<size_t>(s->w) * 4;
    pic.rgba.resize(row * static_cast<size_t>(s->h));
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pic.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(s->pixels) +
                        static_cast<size_t>(s->pitch) * static_cast<size_t>(y),
                    row);
    SDL_UnlockSurface(s.get());
    return pic;
}

std::optional<PictureData> Read(const std::filesystem::path& file, const PictureLimits& limits,
                                std::string& why) {
    const Files::Text read = Files::ReadRegular(file, kMaxFileBytes);
    if (!read.ok) {
        why = read.error;
        return std::nullopt;
    }
    return Decode({reinterpret_cast<const uint8_t*>(read.text.data()), read.text.size()}, limits, why);
}

} // namespace PictureFile
