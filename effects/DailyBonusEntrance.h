#pragma once
#include <vector>

#include "effects/PopupEntrance.h"
#include "platform/engine/Behaviour.h"

// The daily-bonus page's entrance: the pop-in of PopupEntrance without its sound and theme refresh.
// Published in _instance from its creation until it is destroyed.
class DailyBonusEntrance : public Behaviour {
  public:
    static inline DailyBonusEntrance* _instance = nullptr;

    std::vector<GameObject*> ScaleObj;
    std::vector<GameObject*> MoveObj;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Call_TweenIn();
    void Call_TweenOut();
    void DisableObj();

  private:
    PopupEntrance::PopIn popIn_;
};
