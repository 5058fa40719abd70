#include "platform/render/Texture2D.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/GpuResources.h"

Texture2D::Texture2D(int width, int height)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 255) {}

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba) : Texture2D(width, height) {
    SetPixels(std::move(rgba));
}

Texture2D::~Texture2D() {
    GpuResources::ReleaseTexture(glName, glContext);
}

bool Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u) return false;
    rgba_ = std::move(rgba);
    ++version_;
    return true;
}

namespace {
bool Decode(SDL_RWops* rw, int& w, int& h, std::vector<uint8_t>& out) {
    if (!rw) return false;
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    w = s->w;
    h = s->h;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4u,
                    static_cast<const uint8_t*>(s->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    static_cast<size_t>(w) * 4u);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}
} // namespace

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), w, h, px)) {
        Log::Warning(std::string("Texture refused: ") + SDL_GetError());
        return false;
    }
    width_ = w;
    height_ = h;
    rgba_ = std::move(px);
    ++version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!Decode(SDL_RWFromFile(path.c_str(), "rb"), w, h, px)) {
        Log::Warning("Texture refused: " + path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    return std::make_shared<Texture2D>(w, h, std::move(px));
}
