#pragma once
#include "platform/engine/Behaviour.h"

class GameObject;

// Marks a road piece. A real piece carries one gem of its own, made the first time the piece is
// laid as a real stretch and reset each time it is laid again.
class RoadPiece : public Behaviour {
  public:
    GameObject* gem = nullptr;
};
