#pragma once
#include <cstdint>

// The one shared uniform generator. Seedable, so headless runs repeat exactly.
namespace Random {
void InitState(uint64_t seed);
// The seed last given to InitState: other generators of the run (the simulated services) derive
// theirs from it, so a run repeats exactly without drawing from this one.
uint64_t Seed();
// Uniform in [min, max], both ends included.
float Range(float min, float max);
// Uniform integer in [min, max) (max excluded); min when max <= min.
int Range(int min, int max);
// Uniform in [0, 1], both ends included.
float value();
} // namespace Random
