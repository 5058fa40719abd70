#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A picture for the "textured" shader: RGBA, 8 bits a channel, straight alpha, rows from the top.
// Uploaded to GL on first use and again after every change.
class Texture2D {
  public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, std::vector<uint8_t> rgba);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Replaces the pixels; a size that does not match width x height x 4 is refused (false).
    bool SetPixels(std::vector<uint8_t> rgba);
    // Decodes a picture file's bytes (PictureFile, default limits); the texture takes the picture's
    // size. Bytes that do not decode leave the texture unchanged and return false with a log line.
    bool LoadImage(std::span<const uint8_t> bytes);
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    bool smooth = true; // bilinear filtering; false for crisp pixel art
    uint64_t version() const { return version_; }

    // GL side, for the renderer.
    uint32_t glName = 0;
    uint64_t glContext = 0;
    uint64_t glVersion = 0;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};
