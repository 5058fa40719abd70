#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Image;
class Text;

// The end of a run: bookkeeping, the animated game-over screen, try again and home.
class GameOverScreen : public Behaviour {
  public:
    Text* bestText = nullptr;
    GameObject* restartControl = nullptr; // carries a Text; the try-again control
    GameObject* buttonPanel = nullptr;
    Vector3 scaleIn{0.0f, 1.0f, 1.0f};
    Image* dimmer = nullptr;
    static inline int playedCount = 0;
    static inline int firstLoss = 0;

    void Awake() override;
    void Update() override;

    void Reset();
    void SetActive(bool isActive);
    void GameOver();
    void SetBestScore(int best);
    void HomeButton();
    void HomeAtFadeMidpoint();
    void TryAgainAtFadeMidpoint();
    // Rebuilds the game scene onto the home screen (also the Back key's way home).
    static void RebuildHome();
    // Rebuilds the game scene and starts the next run at once (also the pause screen's restart).
    static void RebuildForNewRun();

  private:
    Sequence AnimateIn();
    void SetRestartTappable(bool on);
};
