#include "effects/DailyBonusEntrance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] { DailyBonusEntrance::_instance = nullptr; });
    return true;
}();
} // namespace

void DailyBonusEntrance::Awake() {
    _instance = this;
}

void DailyBonusEntrance::Start() {
    Call_TweenIn();
}

void DailyBonusEntrance::OnDestroy() {
    popIn_.Stop();
    if (_instance == this) _instance = nullptr;
}

void DailyBonusEntrance::Call_TweenIn() {
    gameObject().SetActive(true);
    popIn_.Run(ScaleObj, MoveObj, [] { Log::Info(" ---- Menu In"); });
}

void DailyBonusEntrance::Call_TweenOut() {
    gameObject().SetActive(false);
}

void DailyBonusEntrance::DisableObj() {
    gameObject().SetActive(false);
}
