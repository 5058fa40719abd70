#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class RectTransform;
class Text;

// The HUD of a run: the score, the pause control, the revive countdown.
class HudScreen : public Behaviour {
  public:
    RectTransform* rec = nullptr;
    RectTransform* recScore = nullptr;
    Text* scoreTxt = nullptr;
    int scoreInt = 0;
    float scoreDuration = 0.5f;
    Vector2 to{0.0f};
    Vector2 from{0.0f};
    Vector3 fromScale{1.0f};
    static inline int tempscore = 0; // kept across the rebuild of a revive

    void Reset(bool isActive);
    void SetScoreTxt(int value);
    void SetActive(bool isActive);
    void UpScoreTxt();
    void ResetFromRevive();
    void ReviceAfterCount();
    void Pause();
    void MoveScoreDown();

  private:
    Sequence AnimScore();
    void PlaceScore();
};
