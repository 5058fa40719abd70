#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/World.h"

// Travels with the ball and collects the gems it touches.
class GemCollector : public Behaviour {
public:
    Template boomTemplate; // the pickup effect, which ends by itself
    void OnTriggerEnter(GameObject& other) override;
};
