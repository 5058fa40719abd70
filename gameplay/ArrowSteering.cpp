#include "gameplay/ArrowSteering.h"

#include <algorithm>

#include "effects/TimedMotion.h"
#include "gameplay/CornerArrow.h"
#include "gameplay/GameHooks.h"
#include "gameplay/GameState.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "sound/GameAudio.h"

void ArrowSteering::Awake() {
    left = {0.0f, 0.0f, 0.0f};
    foward = {0.0f, 90.0f, 0.0f};
    right = {0.0f, 180.0f, 0.0f};
}

void ArrowSteering::Update() {
    // A press on a control (the pause button) is meant for the control, not the arrow.
    if (!Input::GetMouseButtonDown(0) || isGameOver || Input::IsPointerOverUI()) return;
    if (GameState::GetState() != GameState::State::Ingame || !GameHooks::IsDoneBonus()) return;
    if (!currentArrow || currentArrow->roting) return;
    Flip();
}

void ArrowSteering::ResumeGameControls() {
    if (!currentArrow || currentArrow->roting) return;
    Flip();
}

void ArrowSteering::Flip() {
    if (isDirect0)
        currentArrow->StartRotate(listDirect[0], listDirect[1]);
    else
        currentArrow->StartRotate(listDirect[1], listDirect[0]);
    isDirect0 = !isDirect0;
    if (GameAudio* audio = GameAudio::Main()) audio->PlaySound(SoundId::SoundDown);
}

CornerArrow& ArrowSteering::TakeUnit() {
    if (!listArrowDisable.empty()) {
        CornerArrow* u = listArrowDisable.front();
        listArrowDisable.erase(listArrowDisable.begin());
        return *u;
    }
    return *Instantiate(arrowTemplate).GetComponent<CornerArrow>();
}

void ArrowSteering::SetNewArrow(Vector3 p1, Vector3 p2, Vector3 p3) {
    if (currentArrow) listArrowActive.push_back(currentArrow);
    if (listArrowActive.size() >= 2) {
        CornerArrow* old = listArrowActive.front();
        listArrowActive.erase(listArrowActive.begin());
        const Vector3 p = old->transform().position();
        StartSequence(MoveArrow(*old, {p.x, -5.5f, p.z}, 1.0f, true));
    }
    CornerArrow& unit = TakeUnit();
    currentArrow = &unit;

    Vector3 offset;
    listDirect[0] = foward;
    if (p1.z == p3.z) {
        listDirect[1] = p1.x > p3.x ? left : right;
        offset = Vec3::back * f;
    } else if (p1.x == p3.x) {
        listDirect[1] = left;
        offset = Vec3::right * f;
    } else if (p1.x == p2.x && p2.x < p3.x) {
        listDirect[1] = right;
        offset = Vec3::left * f;
    } else if (p1.x == p2.x) {
        listDirect[1] = left;
        offset = Vec3::right * f;
    } else {
        listDirect[1] = p1.x < p2.x ? right : left;
        offset = Vec3::back * f;
    }

    if (isFirst) {
        unit.transform().SetPosition({p2.x, 0.0f, p2.z});
        isFirst = false;
    } else {
        unit.transform().SetPosition({p2.x, -5.5f, p2.z});
    }
    unit.arrow->SetLocalPosition({offset.x, 2.81f, offset.z});

    const int c = Random::value() > 0.5f ? 1 : 0;
    unit.arrow->SetLocalEulerAngles(listDirect[static_cast<size_t>(c)]);
    unit.roadR->SetLocalEulerAngles(listDirect[static_cast<size_t>(c)]);
    isDirect0 = c == 0;
}

void ArrowSteering::MoveUpArrow() {
    if (!currentArrow) return;
    const Vector3 p = currentArrow->transform().position();
    StartSequence(MoveArrow(*currentArrow, {p.x, 0.0f, p.z}, 0.5f, false));
}

Vector3 ArrowSteering::GetDirect() const {
    const float y = (isDirect0 ? listDirect[0] : listDirect[1]).y;
    if (y == 0.0f) return Vec3::left;
    if (y == 180.0f) return Vec3::right;
    return Vec3::forward;
}

Sequence ArrowSteering::MoveArrow(CornerArrow& unit, Vector3 to, float duration, bool pool) {
    if (!pool) return TimedMotion::Move(unit.gameObject(), to, duration, {});
    return TimedMotion::Move(unit.gameObject(), to, duration,
                             [this, &unit] { listArrowDisable.push_back(&unit); });
}
