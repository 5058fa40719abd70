#include "platform/io/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/io/Files.h"

namespace PictureFile {

namespace {
uint32_t Big16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
uint32_t Big32(const uint8_t* p) {
    return Big16(p) << 16 | Big16(p + 2);
}

std::optional<Header> PngHeader(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then IHDR first: length 13, its name, width and height.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0) return std::nullopt;
    if (Big32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) return std::nullopt;
    return Header{Format::Png, Big32(&b[16]), Big32(&b[20])};
}

// Walks the markers as the JPEG decoder does: bytes before a marker are skipped, as are fill bytes
// (0xFF) and stuffed zeros; a segment's length counts its own two bytes.
std::optional<Header> JpegHeader(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] != 0xFF)
            ++at;
        while (at < b.size() && b[at] == 0xFF)
            ++at;
        if (at >= b.size()) return std::nullopt;
        const uint8_t marker = b[at++];
        if (marker == 0x00) continue; // a stuffed zero, not a marker
        switch (marker) {
        case 0xC0: // baseline, extended, progressive, arithmetic: the frames the decoders take
        case 0xC1:
        case 0xC2:
        case 0xC9:
        case 0xCA:
            // Length, precision, height, width.
            if (b.size() - at < 7) return std::nullopt;
            return Header{Format::Jpeg, Big16(&b[at + 5]), Big16(&b[at + 3])};
        case 0x01: // markers without a segment
        case 0xD0:
        case 0xD1:
        case 0xD2:
        case 0xD3:
        case 0xD4:
        case 0xD5:
        case 0xD6:
        case 0xD7:
            continue;
        case 0xC4: // tables, restart interval, line count, application data, comments: skipped
        case 0xCC:
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xFE: {
            if (b.size() - at < 2) return std::nullopt;
            at += std::max<size_t>(Big16(&b[at]), 2);
            continue;
        }
        default:
            if (marker >= 0xE0 && marker <= 0xEF) {
                if (b.size() - at < 2) return std::nullopt;
                at += std::max<size_t>(Big16(&b[at]), 2);
                continue;
            }
            // A second start, the scan or the end before any frame, another frame type, or an
            // unknown marker: the decoder stops there too.
            return std::nullopt;
        }
    }
}
} // namespace

std::optional<Header> ReadHeader(std::span<const uint8_t> bytes) {
    if (auto png = PngHeader(bytes)) return png;
    return JpegHeader(bytes);
}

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
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) {
        why = "not a PNG or JPEG picture";
        return nullptr;
    }
    const auto within = [&limits](uint32_t side) {
        return side >= static_cast<uint32_t>(std::max(limits.minSide, 1)) &&
               side <= static_cast<uint32_t>(std::max(limits.maxSide, 0));
    };
    if (!within(header->width) || !within(header->height)) {
        why = std::to_string(header->width) + "x" + std::to_string(header->height) + " is out of range";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    // Each format by its own decoder: bytes never reach another format's.
    Surface raw(header->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    SDL_RWclose(rw);
    if (!raw) {
        why = IMG_GetError();
        return nullptr;
    }
    if (static_cast<uint32_t>(raw->w) != header->width || static_cast<uint32_t>(raw->h) != header->height) {
        why = "decoded at " + std::to_string(raw->w) + "x" + std::to_string(raw->h) + ", not the " +
              std::to_string(header->width) + "x" + std::to_string(header->height) + " it declared";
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
