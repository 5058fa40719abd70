#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/io/PictureFile.h"
#include "tests/platform/app/TempDir.h"

namespace {
using Bytes = std::vector<uint8_t>;

std::span<const uint8_t> Span(const Bytes& b) {
    return {b.data(), b.size()};
}

// A real picture file of this size, written by SDL_image: a gradient, opaque.
Bytes PictureOf(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows lie pitch bytes apart, which may be more than four times the width.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Eight levels a pixel make neighbours easy to tell apart. The value wraps round in
            // its byte from the 33rd pixel on.
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 100;
            p[3] = 255;
        }
    SDL_UnlockSurface(s);
    TempDir dir;
    const std::string file = (dir / (jpeg ? "p.jpg" : "p.png")).string();
    const int saved = jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(saved, 0) << IMG_GetError();
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Overwrites bytes in place, highest first, as PNG and JPEG store numbers. With two bytes, 4097
// (0x1001) becomes 10 01: the shifts are 8 and then 0. The buffer must already reach past the last
// byte written.
void PutBig(Bytes& b, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

// The same file with other sides in its header (and the header's checksum made right again).
Bytes PngClaiming(uint32_t w, uint32_t h) {
    Bytes b = PictureOf(16, 16, false);
    // After the 8-byte signature and a 4-byte length comes the header chunk: its type at 12, width
    // at 16, height at 20 and checksum at 29. The checksum covers 17 bytes, 4 of type and 13 of
    // data. Comparing it before any change confirms that these offsets and SDL's CRC fit the file.
    EXPECT_EQ(SDL_crc32(0, &b[12], 17),
              static_cast<uint32_t>(b[29]) << 24 | b[30] << 16 | b[31] << 8 | b[32]);
    PutBig(b, 16, w, 4);
    PutBig(b, 20, h, 4);
    // Comes after both sides are written, because the checksum covers them. A stale one could get
    // the picture refused for the wrong reason.
    PutBig(b, 29, SDL_crc32(0, &b[12], 17), 4);
    return b;
}
Bytes JpegClaiming(uint32_t w, uint32_t h) {
    Bytes b = PictureOf(16, 16, true);
    // The marker of a baseline frame header, which holds the picture's size.
    const uint8_t sof[] = {0xFF, 0xC0};
    const auto at = std::search(b.begin(), b.end(), std::begin(sof), std::end(sof));
    EXPECT_NE(at, b.end());
    // This is just past the marker, at the two-byte segment length. A precision byte follows, then
    // the height at i + 3 and the width at i + 5, so the height comes first. Each has two bytes,
    // so 65535 is the most a JPEG can claim.
    const size_t i = static_cast<size_t>(at - b.begin()) + 2;
    PutBig(b, i + 3, h, 2);
    PutBig(b, i + 5, w, 2);
    return b;
}

// The largest block asked of SDL's allocator (which holds every surface) while it is alive.
class LargestAllocation {
  public:
    // SDL's hooks are plain functions with no user argument, so the saved originals and the
    // maximum are static. Only one object may be alive at a time: a second would save these hooks
    // as the originals, and each would then call itself without end.
    LargestAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        // Free stays the original, since the hooks return the original allocators' blocks
        // unchanged. Blocks may therefore be freed before or after the swap.
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    size_t bytes() const { return largest_; }

  private:
    static void* Malloc(size_t n) {
        // Noted before the call, so a request that fails counts as well.
        largest_ = std::max(largest_, n);
        return malloc_(n);
    }
    static void* Calloc(size_t count, size_t n) {
        largest_ = std::max(largest_, count * n);
        return calloc_(count, n);
    }
    static void* Realloc(void* p, size_t n) {
        largest_ = std::max(largest_, n);
        return realloc_(p, n);
    }
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline size_t largest_ = 0;
};

// A few hundred bytes may claim a picture of any size; the claim is refused before the decoder
// makes room for a single pixel.
TEST(PictureFile, APictureClaimingAHugeSizeIsRefusedBeforeAnyPixelIsDecoded) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* size;
    };
    // Some cases exceed the range on both sides and others on one, as either has to be enough.
    // 0x80000000 is one more than a signed 32-bit int can hold, and the message still has to give
    // it as 2147483648.
    const std::vector<Case> cases = {
        {"png", PngClaiming(20000, 20000), "20000x20000"},
        {"wide png", PngClaiming(5000, 16), "5000x16"},
        {"png past int", PngClaiming(0x80000000u, 16), "2147483648x16"},
        {"jpeg", JpegClaiming(8000, 6000), "8000x6000"},
        {"tall jpeg", JpegClaiming(16, 4097), "16x4097"},
    };
    for (const Case& c : cases) {
        std::string why;
        // Made anew for each case so that the maximum starts at zero, and after the pictures were
        // built so that their surfaces do not count.
        LargestAllocation largest;
        EXPECT_FALSE(PictureFile::DecodeSurface(Span(c.bytes), {}, why)) << c.what;
        EXPECT_EQ(why, std::string(c.size) + " is out of range") << c.what;
        // 20000x20000 pixels of four bytes would take 1.6 billion bytes, so staying below 1 MiB
        // shows that no such surface was asked for.
        EXPECT_LT(largest.bytes(), 1u << 20) << c.what;
    }
}

TEST(PictureFile, OnlyPngAndJpegAreTakenEachByItsOwnDecoder) {
    TempDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const std::string bmpFile = (dir / "p.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(s, bmpFile.c_str()), 0);
    SDL_FreeSurface(s);
    std::ifstream in(bmpFile, std::ios::binary);
    const Bytes bmp(std::istreambuf_iterator<char>(in), {});
    const std::string svgText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                "<rect width=\"16\" height=\"16\" fill=\"red\"/></svg>";
    // A whole 1x1 GIF.
    const Bytes gif = {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,   0,
                       0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, 0x3B};
    // A PNG's signature on JPEG bytes, and the other way round: each decoder sees only its own.
    Bytes pngHead = PictureOf(16, 16, false);
    Bytes jpegBody = PictureOf(16, 16, true);
    // Puts the eight signature bytes before a whole JPEG. The data now opens like a PNG but has no
    // PNG header behind that, and the JPEG start marker is no longer first, so neither decoder may
    // take it.
    jpegBody.insert(jpegBody.begin(), pngHead.begin(), pngHead.begin() + 8);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"bmp", bmp},
        {"svg", Bytes(svgText.begin(), svgText.end())},
        {"gif", gif},
        {"png signature on a jpeg", jpegBody},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
    };
    for (const auto& [what, bytes] : cases) {
        std::string why;
        EXPECT_FALSE(PictureFile::DecodeSurface(Span(bytes), {}, why)) << what;
        EXPECT_EQ(why, "not a PNG or JPEG picture") << what;
    }
    std::string why;
    EXPECT_FALSE(PictureFile::DecodeSurface({}, {}, why));
    // Having no bytes at all gets a reason of its own, not the one for an unknown format.
    EXPECT_EQ(why, "empty");
}

TEST(PictureFile, PngAndJpegDecodeAtTheSizeTheirHeaderDeclaresWithinTheLimits) {
    for (const bool jpeg : {false, true}) {
        const Bytes bytes = PictureOf(24, 16, jpeg);
        const auto header = PictureFile::ReadHeader(Span(bytes));
        ASSERT_TRUE(header) << jpeg;
        EXPECT_EQ(header->format, jpeg ? PictureFile::Format::Jpeg : PictureFile::Format::Png);
        EXPECT_EQ(header->width, 24u);
        EXPECT_EQ(header->height, 16u);
        std::string why;
        // The limits are the smallest and largest side allowed. The height of 16 meets the lower
        // one exactly, so the bound itself is accepted.
        const auto pic = PictureFile::Decode(Span(bytes), {16, 4096}, why);
        ASSERT_TRUE(pic) << why;
        EXPECT_EQ(pic->width, 24);
        EXPECT_EQ(pic->height, 16);
        ASSERT_EQ(pic->rgba.size(), 24u * 16u * 4u);
        // The pixel at (3, 2): exact from a PNG, near from a JPEG.
        const uint8_t* p = &pic->rgba[(2 * 24 + 3) * 4];
        // The gradient gives 3 * 8 = 24 for red and 2 * 8 = 16 for green. JPEG loses some
        // precision, hence the margin of 12, but it stores no alpha and has to come out fully
        // opaque.
        EXPECT_NEAR(p[0], 24, jpeg ? 12 : 0);
        EXPECT_NEAR(p[1], 16, jpeg ? 12 : 0);
        EXPECT_EQ(p[3], 255);
        // Below the smallest side the limits allow.
        EXPECT_FALSE(PictureFile::Decode(Span(bytes), {17, 4096}, why));
        // The width of 24 would pass; the height alone is below 17.
        EXPECT_EQ(why, "24x16 is out of range");
    }
}

// The JPEG decoder skips what comes before the frame header (other segments, fill bytes, stray
// bytes); the size is read where the decoder reads it.
TEST(PictureFile, TheJpegSizeIsReadWhereTheDecoderFindsItsFrame) {
    const Bytes real = PictureOf(24, 16, true);
    // Inserts right after the two-byte start marker, ahead of all other segments.
    const auto with = [&real](const Bytes& inserted) {
        Bytes b = real;
        b.insert(b.begin() + 2, inserted.begin(), inserted.end());
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // A segment's length counts its own two bytes, so 0x0004 is followed by two bytes of data,
    // 0x0003 by one and 0x000D by eleven. A reader that skips too little lands in the data, where
    // a stray C0 or the decoy 16x16 frame would mislead it; the true size is 24x16.
    const std::vector<Case> decodable = {
        {"as written", real},
        {"a comment and an application segment first",
         with({0xFF, 0xFE, 0x00, 0x04, 'h', 'i', 0xFF, 0xEF, 0x00, 0x03, 0xC0})},
        {"fill bytes before a marker", with({0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x02})},
        // A frame header inside another segment is data, not the frame.
        {"a decoy frame inside an application segment",
         with({0xFF, 0xE1, 0x00, 0x0D, 0xFF, 0xC0, 0x00, 0x11, 8, 0, 16, 0, 16, 3, 1})},
        {"stray bytes and a stuffed zero before a marker", with({0x12, 0xC0, 0xFF, 0x00, 0x34})},
    };
    for (const Case& c : decodable) {
        const auto header = PictureFile::ReadHeader(Span(c.bytes));
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->width, 24u) << c.what;
        EXPECT_EQ(header->height, 16u) << c.what;
        std::string why;
        // Decoding as well shows that the decoder finds the same frame as the header reader.
        const auto pic = PictureFile::Decode(Span(c.bytes), {}, why);
        ASSERT_TRUE(pic) << c.what << ": " << why;
        EXPECT_EQ(pic->width, 24) << c.what;
    }
    // The lossless frame does state a size, but its kind is refused. The last two declare segments
    // of 16 and 17 bytes and end early, so the length has to be checked against what is left.
    const std::vector<Case> refused = {
        {"a scan before any frame", with({0xFF, 0xDA, 0x00, 0x02})},
        {"a second start", with({0xFF, 0xD8})},
        {"an unknown marker", with({0xFF, 0x02})},
        {"a lossless frame", with({0xFF, 0xC3, 0x00, 0x0B, 8, 0, 16, 0, 24, 1, 1, 0x11, 0})},
        {"cut inside a segment", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'}},
        {"cut inside the frame header", Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 8, 0}},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(PictureFile::ReadHeader(Span(c.bytes))) << c.what;
}
} // namespace
