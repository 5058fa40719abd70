#pragma once
#include "platform/engine/Random.h"

// Fixed dimensions of the road world, in world units.
struct RoadConstants {
    static constexpr float roadTall = 4.0f; // pieces are centred at height 0: the surface is at 2
    static constexpr float roadWidth = 1.5f;
    static constexpr float roadDistance = 3.0f;  // length of the corner connector
    static constexpr float blockDistance = 4.0f; // corner to the coloured block of a leaving piece
    // Distance between two corners and the length of a decoy branch: drawn anew on every read.
    static float roadRandSize() { return Random::Range(9.5f, 18.0f); }
};
