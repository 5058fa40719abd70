#pragma once
#include "platform/engine/Behaviour.h"

class BurstPool;
class RoadGenerator;
class BallRunner;
class FollowCamera;
class BlockPool;
class ArrowSteering;

// Registry of the gameplay controllers of the current game scene.
class PlayField : public Behaviour {
  public:
    BurstPool* burstPool = nullptr;
    RoadGenerator* roadGenerator = nullptr;
    BallRunner* ballRunner = nullptr;
    FollowCamera* followCamera = nullptr;
    BlockPool* blockPool = nullptr;
    ArrowSteering* arrowSteering = nullptr;

    static PlayField* Current() { return current; }
    static inline PlayField* current = nullptr;

    // Loading the game scene never leaves a pause behind.
    void Awake() override;
    void OnDestroy() override;
};
