#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>

#include "platform/app/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerChannels.h"
#include "platform/log/Log.h"

namespace {

uint32_t Le32(const std::array<char, 8>& b, size_t at) {
    // char may be signed: without the cast through unsigned char, a byte of 0x80 would widen to
    // 0xFFFFFF80 and spoil the higher bytes.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Length of a PCM or float WAV file in seconds from its header alone (nothing is decoded);
// nullopt when the header is not one of those.
std::optional<double> WavHeaderLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> b{};
    if (!in.read(b.data(), 8) || std::string_view(b.data(), 4) != "RIFF") return std::nullopt;
    if (!in.read(b.data(), 4) || std::string_view(b.data(), 4) != "WAVE") return std::nullopt;
    uint32_t rate = 0, blockAlign = 0;
    uint16_t format = 0;
    // Each pass reads one chunk's id and size; the limit of 64 bounds the walk through a malformed
    // file.
    for (int chunks = 0; chunks < 64 && in.read(b.data(), 8); ++chunks) {
        const std::string_view id(b.data(), 4);
        const uint32_t size = Le32(b, 4);
        if (id == "fmt " && size >= 16) {
            std::array<char, 16> f{};
            if (!in.read(f.data(), 16)) return std::nullopt;
            format = static_cast<uint16_t>(static_cast<unsigned char>(f[0]) | static_cast<unsigned char>(f[1])
                                                                                  << 8);
            std::array<char, 8> r{};
            // Bytes 4 to 7 hold the sample rate. The byte rate after it is copied only to fill the
            // eight bytes Le32 takes.
            std::copy(f.begin() + 4, f.begin() + 12, r.begin());
            rate = Le32(r, 0);
            blockAlign = static_cast<uint32_t>(static_cast<unsigned char>(f[12]) |
                                               static_cast<unsigned char>(f[13]) << 8);
            // Skips the rest of the chunk and the pad byte that follows an odd size: size 18 skips
            // 2, size 17 skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            const bool plain = format == 1 || format == 3 || format == 0xFFFE;
            // A data chunk that comes before any "fmt " chunk also ends here, since the format and
            // rate are still 0.
            if (!plain || rate == 0 || blockAlign == 0) return std::nullopt;
            // The integer division counts whole frames: 176400 bytes at 4 bytes a frame are 44100
            // frames, which at 44100 Hz is 1 second.
            return static_cast<double>(size / blockAlign) / rate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

uint64_t Le64(const char* b) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[i]);
    return v;
}

// Length of an Ogg Vorbis file in seconds from its headers alone: the sample rate of the first
// packet and the sample position of the last page; nullopt when it is not Ogg Vorbis.
std::optional<double> OggVorbisLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 27> page{};
    if (!in.read(page.data(), 27) || std::string_view(page.data(), 4) != "OggS") return std::nullopt;
    in.seekg(static_cast<unsigned char>(page[26]), std::ios::cur); // the segment table
    std::array<char, 16> id{};
    if (!in.read(id.data(), 16) || id[0] != 1 || std::string_view(id.data() + 1, 6) != "vorbis")
        return std::nullopt;
    std::array<char, 8> r{};
    std::copy(id.begin() + 12, id.begin() + 16, r.begin());
    const uint32_t rate = Le32(r, 0);
    if (rate == 0) return std::nullopt;
    // The last page begins within the file's last 64 KiB (a page is at most 65307 bytes).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff from = std::max<std::streamoff>(0, size - 65536);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.seekg(from);
    if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return std::nullopt;
    const size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) return std::nullopt;
    const uint64_t samples = Le64(tail.data() + last + 6);
    if (samples == ~uint64_t{0}) return std::nullopt; // a page with no packet ending in it
    return static_cast<double>(samples) / rate;
}

// The name of a clip's compressed copy: "sounds/gem.wav" -> "sounds/gem.ogg".
std::string OggName(std::string_view relative) {
    std::filesystem::path p(relative);
    p.replace_extension(".ogg");
    return p.generic_string();
}

// Length of a WAV file in seconds, decoded without a device; nullopt when it is not a WAV SDL reads.
std::optional<double> WavLength(const std::filesystem::path& path) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) return std::nullopt;
    // Only the byte count and the format are needed, so the samples are freed at once.
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return std::nullopt;
    return static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / wav.freq;
}

// Length of decoded samples in the open device's format.
double ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no device is open, and the length is then 0.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0) return 0.0;
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return frameBytes > 0 ? static_cast<double>(chunk.alen / static_cast<Uint32>(frameBytes)) / frequency
                          : 0.0;
}

// std::less<> lets find take a string_view without building a string. Nothing here removes
// entries, so cached clips live until exit.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

} // namespace

// name_ is built from path_, not from the moved-from parameter, which relies on path_ being
// declared before name_.
AudioClip::AudioClip(std::filesystem::path path, double length)
    : path_(std::move(path)), name_(path_.filename().string()), length_(length) {
    MixerChannels::RegisterClip(*this);
}

AudioClip::~AudioClip() {
    ReleaseChunk();
    MixerChannels::UnregisterClip(*this);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view relative) {
    auto& cache = Cache();
    if (auto it = cache.find(relative); it != cache.end()) return it->second;
    // As named, else its compressed copy (the browser's page ships Ogg Vorbis).
    auto path = Resources::Find(relative);
    if (!path) path = Resources::Find(OggName(relative));
    std::shared_ptr<AudioClip> clip;
    if (path) {
        clip = LoadFile(*path);
    } else if (auto later = Resources::FindLater(OggName(relative));
               later || (later = Resources::FindLater(relative))) {
        // Arrives after the start: silent (and 0 s long) until its file is there.
        clip.reset(new AudioClip(*later, 0.0));
        clip->pending_ = true;
    } else {
        Log::Warning("Sound clip " + std::string(relative) + " not found");
        return nullptr;
    }
    if (clip) cache.emplace(std::string(relative), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    // Decoding waits for the first play or for the device's idle decoding after the first frame.
    std::optional<double> length = WavHeaderLength(path);
    if (!length) length = OggVorbisLength(path);
    if (!length) length = WavLength(path);
    std::shared_ptr<AudioClip> clip;
    if (length) {
        clip.reset(new AudioClip(path, *length));
        return clip;
    }
    if (AudioDevice::isOpen()) {
        clip.reset(new AudioClip(path, 0.0));
        Mix_Chunk* chunk = clip->Chunk(); // logs when it fails
        if (!chunk) return nullptr;
        clip->length_ = ChunkLength(*chunk);
        return clip;
    }
    Log::Warning("Sound clip " + path.string() + " cannot be read: " + SDL_GetError());
    return nullptr;
}

bool AudioClip::Arrived() {
    if (!pending_) return true;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    pending_ = false;
    std::optional<double> length = WavHeaderLength(path_);
    if (!length) length = OggVorbisLength(path_);
    length_ = length.value_or(0.0);
    return true;
}

Mix_Chunk* AudioClip::Chunk() {
    if (!AudioDevice::isOpen() || !Arrived()) return nullptr;
    if (chunk_ && chunkGeneration_ == AudioDevice::generation()) return chunk_;
    if (decodeFailed_ && chunkGeneration_ == AudioDevice::generation()) return nullptr;
    ReleaseChunk();
    chunkGeneration_ = AudioDevice::generation();
    chunk_ = Mix_LoadWAV(path_.c_str());
    decodeFailed_ = chunk_ == nullptr;
    if (decodeFailed_) Log::Warning("Sound clip " + path_.string() + " cannot be decoded: " + Mix_GetError());
    if (chunk_ && length_ <= 0.0) length_ = ChunkLength(*chunk_);
    return chunk_;
}

bool AudioClip::Decoded() const {
    if (pending_ && AudioDevice::isOpen()) {
        std::error_code ec;
        return !std::filesystem::exists(path_, ec); // nothing to decode until the file is there
    }
    return AudioDevice::isOpen() && chunkGeneration_ == AudioDevice::generation() &&
           (chunk_ || decodeFailed_);
}

// May be called repeatedly. The generation is left alone, and with chunk_ null the next Chunk call
// decodes again unless a failure is on record.
void AudioClip::ReleaseChunk() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}
