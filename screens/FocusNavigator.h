#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class RectTransform;

// Keyboard and gamepad focus: the arrow keys, Tab and the d-pad move a visible ring among the
// controls of the topmost layer (those a tap at their centre would reach: the topmost popup's, or
// the screen's when none is up); once the ring shows, Enter, Space and pad A press the focused
// control instead of the layer's main one. A pointer press hides the ring; there is none during a
// run, where every key taps.
class FocusNavigator : public Behaviour {
  public:
    // The ring, drawn over the UI (its four edges are its children); set by the builder.
    RectTransform* ring = nullptr;

    // The ring is up on a control of the topmost layer: key taps belong to it.
    static bool Showing() { return current_ && current_->focused_; }
    static FocusNavigator* Current() { return current_; }
    GameObject* focused() const { return focused_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The controls of the topmost layer in reading order (top to bottom, then left to right).
    static std::vector<GameObject*> Candidates();

  private:
    void Focus(GameObject* control);
    void Move(const Vector2& direction, const std::vector<GameObject*>& candidates);
    void PlaceRing();
    GameObject* focused_ = nullptr;
    static inline FocusNavigator* current_ = nullptr;
};
