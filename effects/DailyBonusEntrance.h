#pragma once
#include <vector>

#include "effects/PopupEntrance.h"
#include "platform/engine/Behaviour.h"

// The daily-bonus page's entrance: the pop-in of PopupEntrance without its sound and theme refresh.
// Published (Current()) from its creation until it is destroyed.
class DailyBonusEntrance : public Behaviour {
  public:
    static DailyBonusEntrance* Current() { return current_; }
    // Back to none (a reset of the process state).
    static void ResetStatics() { current_ = nullptr; }

    std::vector<GameObject*> scaleObjects;
    std::vector<GameObject*> moveObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void TweenIn();
    void TweenOut();
    void Hide();

  private:
    PopupEntrance::PopIn popIn_;
    static inline DailyBonusEntrance* current_ = nullptr;
};
