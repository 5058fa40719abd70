#include "gameplay/ArrowSteering.h"

#include <algorithm>

#include "effects/TimedMotion.h"
#include "gameplay/CornerArrow.h"
#include "gameplay/GameState.h"
#include "gameplay/WorldEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "sound/GameAudio.h"

void ArrowSteering::Awake() {
    left = {0.0f, 0.0f, 0.0f};
    forward = {0.0f, 90.0f, 0.0f};
    right = {0.0f, 180.0f, 0.0f};
}

void ArrowSteering::Update() {
    // A press on a control (the pause button) is meant for the control, not the arrow.
    if (!Input::GetMouseButtonDown(0) || isGameOver || Input::IsPointerOverUI()) return;
    if (GameState::GetState() != GameState::State::Ingame || !WorldEvents::startSequenceDone()) return;
    if (!currentArrow || currentArrow->rotating) return;
    Flip();
}

// Skips the input, state and game-over checks of Update and needs only an arrow at rest.
void ArrowSteering::FlipAfterResume() {
    if (!currentArrow || currentArrow->rotating) return;
    Flip();
}

void ArrowSteering::Flip() {
    if (pointsToFirstWay)
        currentArrow->StartRotate(offeredWays[0], offeredWays[1]);
    else
        currentArrow->StartRotate(offeredWays[1], offeredWays[0]);
    // Changes as the turn begins, so GetDirect reports the new direction while the sign is still
    // rotating.
    pointsToFirstWay = !pointsToFirstWay;
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundDown);
}

CornerArrow& ArrowSteering::TakeArrow() {
    if (!idleArrows.empty()) {
        CornerArrow* u = idleArrows.front();
        idleArrows.erase(idleArrows.begin());
        return *u;
    }
    return *Instantiate(arrowTemplate).GetComponent<CornerArrow>();
}

void ArrowSteering::SetNewArrow(Vector3 p1, Vector3 p2, Vector3 p3) {
    if (currentArrow) passedArrows.push_back(currentArrow);
    // One passed arrow may stay standing; a second sends the oldest down. It enters idleArrows
    // only through the callback given to that move.
    if (passedArrows.size() >= 2) {
        CornerArrow* old = passedArrows.front();
        passedArrows.erase(passedArrows.begin());
        const Vector3 p = old->transform().position();
        StartSequence(MoveArrow(*old, {p.x, -5.5f, p.z}, 1.0f, true));
    }
    CornerArrow& unit = TakeArrow();
    currentArrow = &unit;

    Vector3 offset;
    offeredWays[0] = forward;
    // The equality tests are exact, so points on one line must share the very same coordinate.
    // Example: from (0,0,0) over (0,0,10) to (-10,0,10) reaches the p1.x == p2.x branch, which
    // offers forward or left and puts the sign on the right.
    if (p1.z == p3.z) {
        offeredWays[1] = p1.x > p3.x ? left : right;
        offset = Vec3::back * sideOffset;
    } else if (p1.x == p3.x) {
        offeredWays[1] = left;
        offset = Vec3::right * sideOffset;
    } else if (p1.x == p2.x && p2.x < p3.x) {
        offeredWays[1] = right;
        offset = Vec3::left * sideOffset;
    } else if (p1.x == p2.x) {
        offeredWays[1] = left;
        offset = Vec3::right * sideOffset;
    } else {
        offeredWays[1] = p1.x < p2.x ? right : left;
        offset = Vec3::back * sideOffset;
    }

    if (isFirst) {
        unit.transform().SetPosition({p2.x, 0.0f, p2.z});
        isFirst = false;
    } else {
        // Later arrows start below the road and wait there for RaiseCurrentArrow.
        unit.transform().SetPosition({p2.x, -5.5f, p2.z});
    }
    unit.arrow->SetLocalPosition({offset.x, 2.81f, offset.z});

    const int c = Random::value() > 0.5f ? 1 : 0;
    unit.arrow->SetLocalEulerAngles(offeredWays[static_cast<size_t>(c)]);
    unit.connectorPivot->SetLocalEulerAngles(offeredWays[static_cast<size_t>(c)]);
    // Must agree with the index used for the angles above, or GetDirect would contradict the
    // visible sign.
    pointsToFirstWay = c == 0;
}

void ArrowSteering::RaiseCurrentArrow() {
    if (!currentArrow) return;
    const Vector3 p = currentArrow->transform().position();
    StartSequence(MoveArrow(*currentArrow, {p.x, 0.0f, p.z}, 0.5f, false));
}

Vector3 ArrowSteering::GetDirect() const {
    const float y = (pointsToFirstWay ? offeredWays[0] : offeredWays[1]).y;
    // Exact comparison works because the angles are copied from Awake's constants, not calculated.
    if (y == 0.0f) return Vec3::left;
    if (y == 180.0f) return Vec3::right;
    return Vec3::forward;
}

Sequence ArrowSteering::MoveArrow(CornerArrow& unit, Vector3 to, float duration, bool pool) {
    if (!pool) return TimedMotion::Move(unit.gameObject(), to, duration, {});
    return TimedMotion::Move(unit.gameObject(), to, duration, [this, &unit] { idleArrows.push_back(&unit); });
}
