#pragma once
#include "platform/engine/Behaviour.h"

// The best-score share of the home screen's share popup: "VELDRANO" as the subject and the best
// score with the share link as the text.
class ScoreShare : public Behaviour {
  public:
    static ScoreShare* Current() { return current_; }

    void Awake() override { current_ = this; }
    void OnDestroy() override {
        if (current_ == this) current_ = nullptr;
    }
    void ShareText();

  private:
    static inline ScoreShare* current_ = nullptr;
};
