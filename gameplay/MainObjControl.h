#pragma once
#include "platform/engine/Behaviour.h"

class BoomControl;
class RoadControl;
class PlayerControl;
class CameraController;
class ColorBlockControl;
class ArrowControl;

// Registry of the gameplay controllers of the current game scene.
class MainObjControl : public Behaviour {
  public:
    BoomControl* boomControl = nullptr;
    RoadControl* roadCrt = nullptr;
    PlayerControl* playerCrt = nullptr;
    CameraController* camCrt = nullptr;
    ColorBlockControl* colorBlockCrt = nullptr;
    ArrowControl* arrowCrt = nullptr;

    static MainObjControl* Instant() { return main; }
    static inline MainObjControl* main = nullptr;

    // Loading the game scene never leaves a pause behind.
    void Awake() override;
    void OnDestroy() override;
};
