#pragma once
#include "platform/engine/Behaviour.h"

// The flash where a gem was collected: grows and fades out, then removes itself.
class PickupEffect : public Behaviour {
public:
    float duration = 0.35f;
    float endScale = 1.6f;

    void Start() override { StartSequence(Play()); }

private:
    Sequence Play();
};
