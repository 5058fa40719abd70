#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// Keeps a start-up object alive across scene loads: when it wakes, its object is marked to
// survive every load and the next scene is loaded.
class StartupAnchor : public Behaviour {
  public:
    std::string nextScene = "MainScene";

    void Awake() override;
};
