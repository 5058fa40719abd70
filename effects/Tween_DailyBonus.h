#pragma once
#include <vector>

#include "effects/Tween_Popups.h"
#include "platform/engine/Behaviour.h"

// The daily-bonus page's entrance: the pop-in of Tween_Popups without its sound and theme refresh.
// Published in _instance from its creation until it is destroyed.
class Tween_DailyBonus : public Behaviour {
  public:
    static inline Tween_DailyBonus* _instance = nullptr;

    std::vector<GameObject*> ScaleObj;
    std::vector<GameObject*> MoveObj;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Call_TweenIn();
    void Call_TweenOut();
    void DisableObj();

  private:
    Tween_Popups::PopIn popIn_;
};
