/*
 * Start places the connector beside its pivot, and Rotate then turns pivot and sign together by
 * the same angles.
 */
#include "gameplay/CornerArrow.h"

#include "gameplay/RoadConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void CornerArrow::Start() {
    road->SetLocalScale({RoadConstants::roadDistance, RoadConstants::roadTall, RoadConstants::roadWidth});
    // The centre lies 2.25 left of the pivot, so the connector covers 0.75 to 3.75, from the edge
    // of the corner square to where the stretch begins.
    road->SetLocalPosition(Vec3::left * 0.5f * (RoadConstants::roadDistance + RoadConstants::roadWidth));
}

void CornerArrow::StartRotate(Vector3 from, Vector3 to) {
    // A request during a swing is dropped, not queued.
    if (rotating) return;
    StartSequence(Rotate(from, to));
}

Sequence CornerArrow::Rotate(Vector3 from, Vector3 to) {
    rotating = true;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        const float t = duration > 0.0f ? Clamp01(elapsed / duration) : 1.0f;
        const Vector3 angles = from + (to - from) * t;
        connectorPivot->SetLocalEulerAngles(angles);
        arrow->SetLocalEulerAngles(angles);
        co_await NextFrame{};
    }
    connectorPivot->SetLocalEulerAngles(to);
    arrow->SetLocalEulerAngles(to);
    rotating = false;
}
