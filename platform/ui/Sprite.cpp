/*
 * Turns picture files or bytes into sprites and works out a sprite's width-to-height ratio. Both
 * loaders take the same path: decode within the limits, then either move the pixels into a shared
 * PictureData that copies of the sprite point to, or log the reason and return nullopt.
 */
#include "platform/ui/Sprite.h"

#include "platform/log/Log.h"
#include "platform/ui/Fonts.h"

namespace {
std::optional<Sprite> Refused(const std::string& name, const std::string& why) {
    Log::Warning("Picture refused: " + name + " (" + why + ")");
    return std::nullopt;
}
} // namespace

std::optional<Sprite> Sprite::Load(const std::string& path, const PictureLimits& limits) {
    std::string why;
    std::optional<PictureData> pic = PictureFile::Read(path, limits, why);
    if (!pic) return Refused(path, why);
    return FromPicture(std::make_shared<PictureData>(std::move(*pic)));
}

std::optional<Sprite> Sprite::LoadFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                             const PictureLimits& limits) {
    std::string why;
    std::optional<PictureData> pic = PictureFile::Decode(bytes, limits, why);
    if (!pic) return Refused(name, why);
    return FromPicture(std::make_shared<PictureData>(std::move(*pic)));
}

float Sprite::aspect() const {
    switch (kind) {
    case Kind::Picture:
        // A missing picture or a zero height gives 0, as shapes do, so nothing is divided by zero.
        return picture && picture->height > 0
                   ? static_cast<float>(picture->width) / static_cast<float>(picture->height)
                   : 0.0f;
    case Kind::Icon:
        return Fonts::IconAspect(codepoint);
    default:
        return 0.0f;
    }
}
