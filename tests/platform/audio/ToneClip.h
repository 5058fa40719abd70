#pragma once
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace testaudio {

// The folder of the tone files: clips decode at their first play, so a file stays until the
// test program ends.
inline const std::filesystem::path& ToneFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("veldrano-tones-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A quiet sine clip of the given length, written to a temporary WAV file and loaded. Lengths are
// far above anything a test spends between Play and a check, so a real (dummy-driver) mixer
// cannot finish a clip early.
inline std::shared_ptr<AudioClip> ToneClip(double seconds, double frequency = 440.0) {
    constexpr int rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(2000.0 * std::sin(2.0 * std::numbers::pi * frequency * i / rate));

    static int serial = 0;
    const auto path = ToneFolder() / ("tone-" + std::to_string(serial++) + ".wav");
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    out.close();

    return AudioClip::LoadFile(path);
}

} // namespace testaudio
