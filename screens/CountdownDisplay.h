#pragma once
#include "platform/engine/Behaviour.h"

class Text;

// The revive countdown's look: whole seconds left, counted down on the scaled clock while shown.
class CountdownDisplay : public Behaviour {
  public:
    Text* number = nullptr;
    float seconds = 4.0f;

    void OnEnable() override;
    void Update() override;

  private:
    double shownAt_ = 0.0;
};
