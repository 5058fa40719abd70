/*
 * Start runs the pop-in over ScaleObj and MoveObj through popIn_, which OnDestroy stops; leaving
 * is a plain switch-off without animation.
 */
#include "effects/Tween_DailyBonus.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] { Tween_DailyBonus::_instance = nullptr; });
    return true;
}();
} // namespace

void Tween_DailyBonus::Awake() {
    _instance = this;
}

void Tween_DailyBonus::Start() {
    Call_TweenIn();
}

void Tween_DailyBonus::OnDestroy() {
    popIn_.Stop();
    // A newer page may have published itself in Awake already, and its pointer must survive this
    // one's end.
    if (_instance == this) _instance = nullptr;
}

void Tween_DailyBonus::Call_TweenIn() {
    gameObject().SetActive(true);
    popIn_.Run(ScaleObj, MoveObj, [] { Log::Info(" ---- Menu In"); });
}

void Tween_DailyBonus::Call_TweenOut() {
    gameObject().SetActive(false);
}

void Tween_DailyBonus::DisableObj() {
    gameObject().SetActive(false);
}
