#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The fingerprint of what a frame draws, for telling whether it would look like the last one.
// It mixes eight bytes at a time (a frame's instance data and UI vertices are tens of kilobytes,
// which a byte at a time cost the browser a millisecond a frame); equal bytes give equal values.
struct FrameFingerprint {
    uint64_t value = 0x243F6A8885A308D3ull;

    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        if (n > 0) {
            uint64_t tail = 0;
            std::memcpy(&tail, p, n);
            Mix(tail ^ (static_cast<uint64_t>(n) << 56));
        }
    }
    // A pointer adds its value: which mesh, texture or shader, not what it holds.
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); } // NOLINT(bugprone-sizeof-expression)

  private:
    void Mix(uint64_t word) {
        value = (value ^ word) * 0x9E3779B97F4A7C15ull;
        value ^= value >> 29;
    }
};
