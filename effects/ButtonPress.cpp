#include "effects/ButtonPress.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "sound/GameAudio.h"

namespace {
const bool registered = [] {
    RegisterProcessReset(ButtonPress::ResetStatics);
    return true;
}();
} // namespace

void ButtonPress::OnEnable() {
    // Clears a flag left true when the button was switched off in the middle of a press; it would
    // otherwise block later clicks.
    running = false;
    transform().SetLocalScale(Vec3::one);
}

void ButtonPress::OnDisable() {
    EndPending(); // its sequence stops with it
}

void ButtonPress::OnDestroy() {
    EndPending();
}

void ButtonPress::EndPending() {
    if (!pending_) return;
    pending_ = false;
    --pendingPresses_;
}

void ButtonPress::OnPointerClick() {
    if (running) return;
    pending_ = true;
    ++pendingPresses_;
    StartSequence(ButtonClick());
}

Sequence ButtonPress::ButtonClick() {
    running = true;
    float currentTime = 0.0f;
    while (currentTime < timeZoomOut) {
        transform().SetLocalScale(LerpClamped(Vec3::one, scaleZoom, currentTime / timeZoomOut));
        currentTime += Time::unscaledDeltaTime();
        co_await NextFrame{};
    }
    // A copy: an action may change the list.
    const std::vector<std::function<void()>> actions = onClick;
    EndPending();
    for (const auto& action : actions)
        if (action) action();
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundClick);
    currentTime = 0.0f;
    while (currentTime < timeZoomIn) {
        transform().SetLocalScale(LerpClamped(scaleZoom, Vec3::one, currentTime / timeZoomIn));
        currentTime += Time::unscaledDeltaTime();
        co_await NextFrame{};
    }
    running = false;
}
