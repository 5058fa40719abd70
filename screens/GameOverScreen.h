#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Image;
class Text;

// The end of a run: bookkeeping, the animated game-over screen, try again and home.
class GameOverScreen : public Behaviour {
  public:
    Text* bestText = nullptr;
    GameObject* TapRestart = nullptr; // carries a Text; the try-again control
    GameObject* buttonPanel = nullptr;
    Vector3 scaleIn{0.0f, 1.0f, 1.0f};
    Image* Black_Bg = nullptr;
    static inline int PlayedCount = 0;
    static inline int FirstLost = 0;

    void Awake() override;
    void Update() override;

    void Reset();
    void SetActive(bool isActive);
    void GameOver();
    void SetBestScore(int best);
    void HomeButton();
    void MidleHome();
    void MidleTryAgain();
    // Rebuilds the game scene onto the home screen (also the Back key's way home).
    static void RebuildHome();

  private:
    Sequence AnimGameOver();
    void SetRestartTappable(bool on);
};
