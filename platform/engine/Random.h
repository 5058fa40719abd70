#pragma once
#include <cstdint>

// The one shared uniform generator. Seedable, so headless runs repeat exactly.
namespace Random {
void InitState(uint64_t seed);
// Uniform in [min, max], both ends included.
float Range(float min, float max);
// Uniform integer in [min, max) (max excluded); min when max <= min.
int Range(int min, int max);
// Uniform in [0, 1], both ends included.
float value();
} // namespace Random
