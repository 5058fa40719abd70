#include "effects/DailyBonusEntrance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(DailyBonusEntrance::ResetStatics);
    return true;
}();
} // namespace

void DailyBonusEntrance::Awake() {
    current_ = this;
}

void DailyBonusEntrance::Start() {
    TweenIn();
}

void DailyBonusEntrance::OnDestroy() {
    popIn_.Stop();
    if (current_ == this) current_ = nullptr;
}

void DailyBonusEntrance::TweenIn() {
    gameObject().SetActive(true);
    popIn_.Run(scaleObjects, moveObjects, [] { Log::Debug(" ---- Menu In"); });
}

void DailyBonusEntrance::TweenOut() {
    gameObject().SetActive(false);
}

void DailyBonusEntrance::Hide() {
    gameObject().SetActive(false);
}
