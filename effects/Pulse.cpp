/*
 * Runs the pulse as one endless sequence whose id is kept, so a restart replaces the loop instead
 * of adding a second writer of the same scale.
 */
#include "effects/Pulse.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Pulse::StartAnim() {
    StopSequence(pulse_);
    pulse_ = StartSequence(StartPulse());
}

void Pulse::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

bool Pulse::IsActive() const {
    return gameObject().activeSelf();
}

// Advance, then apply, both ways.
Sequence Pulse::StartPulse() {
    // A duration of 0 counts as complete, which avoids the division and jumps straight to the end
    // scale.
    const auto fraction = [this](float t) { return duration > 0.0f ? t / duration : 1.0f; };
    for (;;) {
        float timer = 0.0f;
        while (timer <= duration) {
            timer += Time::deltaTime();
            transform().SetLocalScale(LerpClamped(Vec3::one, to, fraction(timer)));
            co_await NextFrame{};
        }
        // Holds the full scale for one more frame before the way back.
        co_await NextFrame{};
        timer = 0.0f;
        while (timer <= duration) {
            timer += Time::deltaTime();
            transform().SetLocalScale(LerpClamped(to, Vec3::one, fraction(timer)));
            co_await NextFrame{};
        }
    }
}
