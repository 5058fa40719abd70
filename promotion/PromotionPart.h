#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

// A part of the engagement layer that lives on the ads hub's object and is published for the
// layers above: the first one made stays (a second start-up scene's copy goes with its hub).
// A derived class that overrides Awake or OnDestroy calls these first.
template <class T> class PromotionPart : public Behaviour {
  public:
    // The one of the running game, looked up when not yet known.
    static T* Current() {
        if (!current_) current_ = FindObjectOfType<T>(true);
        return current_;
    }

    void Awake() override {
        if (current_ && current_ != this) return;
        current_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (current_ == this) current_ = nullptr;
    }

  private:
    static inline T* current_ = nullptr;
};
