#include "screens/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace {
// How far the ring stands out of the control, canvas units.
constexpr float kRingMargin = 14.0f;
// Rows closer than this (pixels) count as one row for the reading order.
constexpr float kRowTolerance = 24.0f;

Vector2 Centre(const GameObject& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vector2(0.0f);
}

// A tap at the control's centre reaches it: it belongs to the topmost layer.
bool OnTop(GameObject& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    if (!rt) return false;
    const GameObject* hit = UiEvents::RaycastObject(rt->screenRect().center());
    return hit && (hit == &control || hit->transform().IsChildOf(control.transform()));
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}
} // namespace

void FocusNavigator::Awake() {
    current_ = this;
    if (ring) ring->gameObject().SetActive(false);
}

void FocusNavigator::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

std::vector<GameObject*> FocusNavigator::Candidates() {
    std::vector<GameObject*> out;
    for (GameObject* c : UiEvents::ActiveControls())
        if (OnTop(*c)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        const Vector2 pa = Centre(*a), pb = Centre(*b);
        if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y; // screen y grows upwards
        return pa.x < pb.x;
    });
    return out;
}

void FocusNavigator::Update() {
    // A run takes every key as a tap; a pointer press or a typed field takes the focus away.
    const bool pointerPress = Input::RawPointerDown() && !Input::pointerFromKeyTap();
    if (GameState::GetState() == GameState::State::Ingame || pointerPress || UiEvents::TextInputFocused()) {
        Focus(nullptr);
        return;
    }
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    Vector2 direction(0.0f);
    if (Input::GetKeyDown(KeyCode::Left)) direction = {-1.0f, 0.0f};
    if (Input::GetKeyDown(KeyCode::Right)) direction = {1.0f, 0.0f};
    if (Input::GetKeyDown(KeyCode::Up)) direction = {0.0f, 1.0f};
    if (Input::GetKeyDown(KeyCode::Down)) direction = {0.0f, -1.0f};
    const bool move = tab || direction != Vector2(0.0f);
    if (!move && !focused_) return;

    const std::vector<GameObject*> candidates = Candidates();
    if (candidates.empty()) {
        Focus(nullptr);
        return;
    }
    // The focused control went (its popup closed, another opened over it): the new top layer's first.
    if (focused_ && !Contains(candidates, focused_)) Focus(candidates.front());

    if (!focused_) {
        if (move) Focus(candidates.front());
    } else if (tab) {
        const auto at = std::find(candidates.begin(), candidates.end(), focused_);
        Focus(std::next(at) == candidates.end() ? candidates.front() : *std::next(at));
    } else if (move) {
        Move(direction, candidates);
    } else if (Input::KeyTapPressed()) {
        UiEvents::Press(*focused_);
    }
    PlaceRing();
}

void FocusNavigator::Move(const Vector2& direction, const std::vector<GameObject*>& candidates) {
    const Vector2 from = Centre(*focused_);
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (GameObject* c : candidates) {
        if (c == focused_) continue;
        const Vector2 d = Centre(*c) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f) continue; // not that way
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) Focus(best);
}

void FocusNavigator::Focus(GameObject* control) {
    focused_ = control;
    if (ring) ring->gameObject().SetActive(control != nullptr);
}

void FocusNavigator::PlaceRing() {
    if (!ring || !focused_) return;
    const RectTransform* rt = focused_->GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!rt || !canvas) return;
    const float scale = canvas->scaleFactor();
    if (scale <= 0.0f) return;
    const UiRect r = rt->screenRect();
    ring->anchorMin = ring->anchorMax = Vector2(0.0f);
    ring->pivot = Vector2(0.5f);
    ring->anchoredPosition = r.center() / scale;
    ring->sizeDelta = r.size / scale + Vector2(2.0f * kRingMargin);
}
