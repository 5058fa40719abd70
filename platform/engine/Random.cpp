/*
 * Draws all values from one Mersenne Twister, so the same seed and the same order of calls repeat
 * a run.
 */
#include "platform/engine/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 g(12345u);
    return g;
}
uint64_t lastSeed = 12345u;
} // namespace

namespace Random {
void InitState(uint64_t seed) {
    lastSeed = seed;
    // Folds the high half into the low one, so seeds differing only above bit 31 still differ.
    Generator().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

uint64_t Seed() {
    return lastSeed;
}

float value() {
    // 2^32 - 1 in the denominator makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Range(float min, float max) {
    return min + (max - min) * value();
}

int Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}
} // namespace Random
