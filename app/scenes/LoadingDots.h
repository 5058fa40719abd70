#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"

class Graphic;

// Three dots that brighten in turn while the start-up works, on the unscaled clock.
class LoadingDots : public Behaviour {
  public:
    std::vector<Graphic*> dots;
    float period = 0.9f;

    void Update() override;
};
