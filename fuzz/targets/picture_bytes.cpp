// A picture fetched from the network, as the cross-promotion takes it before caching it: the
// bytes are decoded with the download's limits, and either refused with a reason or give an
// RGBA32 surface, and pixels, whose sides are within those limits and are the sides the header
// declared (the ones checked before any pixel was decoded). No GL context is needed. The rss and
// malloc limits of scripts/fuzz.sh catch a file that makes the decoder allocate for a huge picture.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "platform/io/PictureFile.h"
#include "promotion/CrossPromotion.h"

namespace {
constexpr PictureLimits kDownloaded = CrossPromotion::kPictureLimits;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string why;
    const PictureFile::Surface s = PictureFile::DecodeSurface(bytes, kDownloaded, why);
    if (!s) {
        fuzz::Expect(!why.empty(), "a refusal says why");
        return 0;
    }
    fuzz::Expect(s->format->format == SDL_PIXELFORMAT_RGBA32, "the surface is RGBA32");
    fuzz::Expect(s->w >= kDownloaded.minSide && s->h >= kDownloaded.minSide, "no side is too small");
    fuzz::Expect(s->w <= kDownloaded.maxSide && s->h <= kDownloaded.maxSide, "no side is too large");
    fuzz::Expect(s->pitch >= s->w * 4, "a row holds its pixels");
    const std::optional<PictureFile::Header> header = PictureFile::ReadHeader(bytes);
    fuzz::Expect(header && header->width == static_cast<uint32_t>(s->w) &&
                     header->height == static_cast<uint32_t>(s->h),
                 "the size checked before decoding is the size decoded");

    const std::optional<PictureData> pic = PictureFile::Decode(bytes, kDownloaded, why);
    fuzz::Expect(pic.has_value(), "bytes that decode once decode again");
    fuzz::Expect(pic->width == s->w && pic->height == s->h, "the pixels have the surface's size");
    fuzz::Expect(pic->rgba.size() == static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4,
                 "four bytes a pixel");
    return 0;
}
