/*
 * Holds RGBA pixels on the CPU side and counts their changes in a version number. SetPixels and
 * LoadImage raise that number after a successful replacement, so a renderer can compare it with
 * the version it last uploaded. The destructor hands the GL name and its context to GpuResources.
 */
#include "platform/render/Texture2D.h"

#include "platform/io/PictureFile.h"
#include "platform/log/Log.h"
#include "platform/render/GpuResources.h"

Texture2D::Texture2D(int width, int height)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 255) {}

// The delegated constructor fills opaque white first, so a list of the wrong size leaves a white
// texture of the requested size.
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

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    std::string why;
    std::optional<PictureData> pic = PictureFile::Decode(bytes, {}, why);
    if (!pic) {
        Log::Warning("Texture refused: " + why);
        return false;
    }
    // The size changes with the pixels here, so SetPixels, which checks against the old size,
    // cannot be used.
    width_ = pic->width;
    height_ = pic->height;
    rgba_ = std::move(pic->rgba);
    ++version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    std::string why;
    std::optional<PictureData> pic = PictureFile::Read(path, {}, why);
    if (!pic) {
        Log::Warning("Texture refused: " + path + " (" + why + ")");
        return nullptr;
    }
    return std::make_shared<Texture2D>(pic->width, pic->height, std::move(pic->rgba));
}
