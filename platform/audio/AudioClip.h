#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

// A sound decoded once and shared by every source that plays it. Files are 16-bit PCM WAV or Ogg
// Vorbis; other formats SDL_mixer reads work only while a device is open. Loading reads the length
// from the file's headers; the samples are decoded at the first play or by AudioDevice::Update.
// A clip whose file the platform delivers after the start is silent and 0 s long until it is there.
class AudioClip {
  public:
    // A clip from the packaged assets, e.g. "sounds/gem.wav" (or its copy "sounds/gem.ogg"); loaded
    // once per process and shared afterwards. A missing or unreadable file logs one line and gives
    // nullptr.
    static std::shared_ptr<AudioClip> Load(std::string_view relative);
    // A clip from any file (not cached).
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // File name without the folder, e.g. "gem.wav".
    const std::string& name() const { return name_; }
    // Seconds.
    double length() const { return length_; }

    // The samples in the open device's format, decoded at the first need after each device
    // opening; nullptr while muted or when decoding failed.
    Mix_Chunk* Chunk();
    // Decoding was tried for the open device (successfully or not).
    bool Decoded() const;
    // Drops the decoded samples (the device is closing).
    void ReleaseChunk();

    // False while the file is still to come (Resources::FindLater); true once it is there.
    bool Arrived();

  private:
    AudioClip(std::filesystem::path path, double length);
    bool pending_ = false;
    std::filesystem::path path_;
    std::string name_;
    double length_ = 0.0;
    Mix_Chunk* chunk_ = nullptr;
    uint32_t chunkGeneration_ = 0;
    bool decodeFailed_ = false;
};
