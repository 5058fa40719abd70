/*
 * Turns a sign and its road piece together over a set duration, ignoring new requests until the
 * running turn ends.
 */
#include "gameplay/ArrowUnit.h"

#include "gameplay/GameDefine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void ArrowUnit::Start() {
    road->SetLocalScale({GameDefine::roadDistance, GameDefine::roadTall, GameDefine::roadWidth});
    // With a distance of 10 and a width of 2 the centre lies at -6, so a unit-sized piece spans
    // -11 to -1 and starts at the edge of the crossing.
    road->SetLocalPosition(Vec3::left * 0.5f * (GameDefine::roadDistance + GameDefine::roadWidth));
}

void ArrowUnit::StartRotate(Vector3 from, Vector3 to) {
    if (roting) return;
    StartSequence(Rotate(from, to));
}

Sequence ArrowUnit::Rotate(Vector3 from, Vector3 to) {
    roting = true;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        const float t = duration > 0.0f ? Clamp01(elapsed / duration) : 1.0f;
        const Vector3 angles = from + (to - from) * t;
        roadR->SetLocalEulerAngles(angles);
        arrow->SetLocalEulerAngles(angles);
        co_await NextFrame{};
    }
    roadR->SetLocalEulerAngles(to);
    arrow->SetLocalEulerAngles(to);
    roting = false;
}
