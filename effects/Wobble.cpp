/*
 * Turns the element in an endless sequence started by OnEnable, which reads the fields as it goes,
 * so Reset, Pause, Resume and ShakeVibrate steer it just by writing them. A new duration or angle
 * counts from the next leg, because Leg holds copies of its arguments. The running flag is read
 * once a cycle, so a pause lets the current cycle finish.
 */
#include "effects/Wobble.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

void Wobble::Start() {
    // Without a duration the copies keep their defaults.
    if (duration == 0.0f) return;
    preDelayOrigin = preDelay;
    durationOrigin = duration;
    delayOrigin = delay;
    fromAngleOrigin = fromAngle;
    toAngleOrigin = toAngle;
}

void Wobble::OnEnable() {
    transform().SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    StartSequence(StartRotate());
}

void Wobble::Reset() {
    if (delayOrigin == 0.0f) return;
    running = true;
    preDelay = preDelayOrigin;
    duration = durationOrigin;
    delay = delayOrigin;
    fromAngle = fromAngleOrigin;
    toAngle = toAngleOrigin;
}

void Wobble::ShakeVibrate(float duration_, float fromAngle_, float toAngle_) {
    duration = duration_;
    fromAngle = fromAngle_;
    toAngle = toAngle_;
    delay = 0.0f;
}

// Advance, then apply, while the leg's timer < its length.
Sequence Wobble::Leg(float from, float to, float length) {
    float timer = 0.0f;
    // A length of 0 skips the loop and so the division by it. The last step may pass the length,
    // and Clamp01 then ends the leg on exactly `to`.
    while (timer < length) {
        timer += Time::deltaTime();
        const float angle = Lerp(from, to, Clamp01(timer / length));
        // x and y are the rotation's quaternion x and y read as degrees: 0 for an untilted element.
        const Quaternion q = transform().rotation();
        transform().SetEulerAngles({q.x, q.y, angle});
        co_await NextFrame{};
    }
}

Sequence Wobble::StartRotate() {
    if (preDelay > 0.0f) co_await WaitSeconds{preDelay};
    for (;;) {
        if (running) {
            co_await Leg(0.0f, fromAngle, 0.25f * duration);
            co_await Leg(fromAngle, toAngle, 0.5f * duration);
            co_await Leg(toAngle, 0.0f, 0.25f * duration);
        }
        co_await WaitSeconds{delay};
    }
}
