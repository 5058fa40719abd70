#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class RectTransform;
class Text;

// The HUD of a run: the score, the pause control, the revive countdown.
class HudScreen : public Behaviour {
  public:
    RectTransform* rec = nullptr;
    RectTransform* scoreRect = nullptr;
    Text* scoreText = nullptr;
    int score = 0;
    float scoreDuration = 0.5f;
    Vector2 to{0.0f};
    Vector2 from{0.0f};
    Vector3 fromScale{1.0f};
    static inline int keptScore = 0; // kept across the rebuild of a revive

    void Reset(bool isActive);
    void SetScore(int value);
    void SetActive(bool isActive);
    void AddPoint();
    void ResetFromRevive();
    void ResumeAfterCountdown();
    void Pause();
    void MoveScoreDown();
    // The 4 s before a revived run rolls on.
    bool CountingDown() const { return countingDown_; }

  private:
    bool countingDown_ = false;
    Sequence AnimateScore();
    void PlaceScore();
};
