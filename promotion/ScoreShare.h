#pragma once
#include "platform/engine/Behaviour.h"

// The best-score share of the home screen's share popup: "VELDRANO" as the subject and the best
// score with the share link as the text.
class ScoreShare : public Behaviour {
  public:
    static inline ScoreShare* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShareText();
};
