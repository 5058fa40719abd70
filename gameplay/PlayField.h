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
    BurstPool* boomControl = nullptr;
    RoadGenerator* roadCrt = nullptr;
    BallRunner* playerCrt = nullptr;
    FollowCamera* camCrt = nullptr;
    BlockPool* colorBlockCrt = nullptr;
    ArrowSteering* arrowCrt = nullptr;

    static PlayField* Instant() { return main; }
    static inline PlayField* main = nullptr;

    // Loading the game scene never leaves a pause behind.
    void Awake() override;
    void OnDestroy() override;
};
