#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

// An endless pulse of the local scale between (1, 1, 1) and `to`, `duration` each way, on the
// scaled clock. It starts whenever the object is enabled; StartAnim restarts it.
class Pulse : public Behaviour {
  public:
    Vector3 to{1.0f};
    float duration = 0.5f;

    void OnEnable() override { StartAnim(); }
    void StartAnim();
    // The object's own active flag.
    void SetActive(bool isActive);
    bool IsActive() const;

  private:
    Sequence StartPulse();
    SequenceId pulse_ = 0;
};
