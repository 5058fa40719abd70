#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "platform/render/FrameFingerprint.h"

namespace {
uint64_t Of(const unsigned char* data, size_t n) {
    FrameFingerprint f;
    f.Bytes(data, n);
    return f.value;
}
} // namespace

// A frame is skipped when its fingerprint matches the last one drawn: equal bytes must match,
// and a change of any one byte (in a whole word or in the tail) or of the length must not.
TEST(FrameFingerprint, EqualBytesMatchAndAnyOneByteOrLengthChangesIt) {
    std::array<unsigned char, 21> a{};
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<unsigned char>(i * 37 + 1);
    const std::array<unsigned char, 21> same = a;
    EXPECT_EQ(Of(a.data(), a.size()), Of(same.data(), same.size()));

    std::set<uint64_t> seen{Of(a.data(), a.size())};
    for (size_t i = 0; i < a.size(); ++i) {
        std::array<unsigned char, 21> b = a;
        b[i] ^= 0x01;
        EXPECT_TRUE(seen.insert(Of(b.data(), b.size())).second) << "byte " << i;
    }
    // A shorter tail of zeros is not the same frame as a longer one.
    const std::array<unsigned char, 12> zeros{};
    for (size_t n = 0; n <= zeros.size(); ++n)
        EXPECT_TRUE(seen.insert(Of(zeros.data(), n)).second) << n << " zero bytes";
}
