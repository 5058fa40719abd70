#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/io/PictureFile.h"

// Glyphs of the icon font, by codepoint.
namespace Icons {
inline constexpr char32_t Play = 0xF04B;
inline constexpr char32_t Pause = 0xF04C;
inline constexpr char32_t Home = 0xF015;
inline constexpr char32_t VolumeUp = 0xF028;
inline constexpr char32_t VolumeOff = 0xF026;
inline constexpr char32_t Diamond = 0xF219;
inline constexpr char32_t Trophy = 0xF091;
inline constexpr char32_t Share = 0xF1E0;
inline constexpr char32_t Star = 0xF005;
inline constexpr char32_t Refresh = 0xF021;
inline constexpr char32_t Close = 0xF00D;
inline constexpr char32_t Check = 0xF00C;
inline constexpr char32_t Gift = 0xF06B;
inline constexpr char32_t Lock = 0xF023;
inline constexpr char32_t Film = 0xF008;
inline constexpr char32_t Heart = 0xF004;
inline constexpr char32_t ShoppingCart = 0xF07A;
inline constexpr char32_t Gamepad = 0xF11B;
inline constexpr char32_t Bell = 0xF0F3;
inline constexpr char32_t Cog = 0xF013;
inline constexpr char32_t ThumbsUp = 0xF164;
inline constexpr char32_t Facebook = 0xF09A;
inline constexpr char32_t Twitter = 0xF099;
inline constexpr char32_t Instagram = 0xF16D;
inline constexpr char32_t Youtube = 0xF167;
} // namespace Icons

// What an image shows. Shapes are drawn procedurally (sharp at any size); icons are glyphs of the
// icon font rendered at the size they are shown; pictures are decoded files.
struct Sprite {
    enum class Kind : uint8_t { White, RoundedRect, Circle, Icon, Picture };
    Kind kind = Kind::White;
    float cornerRadius = 0.0f; // RoundedRect, canvas units
    char32_t codepoint = 0;    // Icon
    std::shared_ptr<const PictureData> picture;

    static Sprite White() { return {}; }
    static Sprite RoundedRect(float cornerRadius) { return {Kind::RoundedRect, cornerRadius, 0, nullptr}; }
    // Fully rounded: a circle in a square rectangle, a pill in a longer one.
    static Sprite Circle() { return {Kind::Circle, 0.0f, 0, nullptr}; }
    static Sprite Icon(char32_t codepoint) { return {Kind::Icon, 0.0f, codepoint, nullptr}; }
    static Sprite FromPicture(std::shared_ptr<const PictureData> p) {
        return {Kind::Picture, 0.0f, 0, std::move(p)};
    }
    // Decodes a picture file (PictureFile). A file that does not decode, or whose sides are not
    // within the limits (by default at most maxPictureSide), is refused with a log line.
    static std::optional<Sprite> Load(const std::string& path, const PictureLimits& limits = {});
    static std::optional<Sprite> LoadFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                                const PictureLimits& limits = {});
    static constexpr int maxPictureSide = PictureLimits{}.maxSide;

    // Width over height of the sprite's own content; 0 when it has none (shapes take any shape).
    // Icons report theirs once the drawing side has measured the glyph.
    float aspect() const;

    bool operator==(const Sprite& o) const {
        return kind == o.kind && cornerRadius == o.cornerRadius && codepoint == o.codepoint &&
               picture == o.picture;
    }
};
