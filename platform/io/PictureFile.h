#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

// Decoded pixels: RGBA, 8 bits a channel, straight alpha, rows from the top.
struct PictureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The sides a picture may have, in pixels.
struct PictureLimits {
    int minSide = 1;
    int maxSide = 4096;
};

// Picture files decoded from their bytes (no GL, no window): the one path every picture of the
// game takes, downloaded or not. Only PNG and JPEG are taken, each by its own decoder. The size a
// file's header declares is checked against the limits before a single pixel is decoded, so a
// small file that claims a huge picture costs nothing; a file that does not decode, or decodes to
// another size than it declared, is refused too, with the reason.
namespace PictureFile {
// A file larger than this is refused unread.
inline constexpr size_t kMaxFileBytes = 32u << 20;

enum class Format { Png, Jpeg };
struct Header {
    Format format = Format::Png;
    uint32_t width = 0;
    uint32_t height = 0;
};
// The format and size the bytes declare: a PNG's first chunk (IHDR), a JPEG's first frame header
// (SOF, found past other segments as its decoder finds it). nullopt for anything else, or when
// the bytes end before saying.
std::optional<Header> ReadHeader(std::span<const uint8_t> bytes);

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The bytes decoded to an RGBA32 surface whose sides are within the limits; nullptr with the
// reason in why otherwise.
Surface DecodeSurface(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why);
// The same, as pixels.
std::optional<PictureData> Decode(std::span<const uint8_t> bytes, const PictureLimits& limits,
                                  std::string& why);
// A regular file's bytes decoded.
std::optional<PictureData> Read(const std::filesystem::path& file, const PictureLimits& limits,
                                std::string& why);
} // namespace PictureFile
