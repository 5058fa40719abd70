#pragma once
#include <deque>
#include <string>

#include "platform/engine/Behaviour.h"

class CanvasGroup;
class RectTransform;
class Text;

// The in-game toast: a short message at the bottom centre, drawn on top of every screen, that
// fades out after about two seconds. A message asked for while one shows cuts that one short and
// follows it within kHandOverSeconds; at most one waits, and a newer one takes its place, so a
// message never turns up late on a later screen.
// Show is callable from anywhere on the main thread; the toast builds its own surviving overlay
// on first use and needs no scene of the game.
class Toast : public Behaviour {
  public:
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.35f;
    // The longest a new message waits for the one on screen to go (a quick fade-out).
    static constexpr float kHandOverSeconds = 0.12f;
    static constexpr size_t kMaxWaiting = 1;
    // The overlay draws above every canvas of the game.
    static constexpr int kSortOrder = 30000;

    static void Show(std::string text);
    // The text now on screen ("" when none) and the ones waiting their turn.
    static std::string Showing();
    static const std::deque<std::string>& Waiting();
    // The newest message asked for: the waiting one, else the one on screen.
    static std::string Latest();

    void Update() override;
    void OnDestroy() override;

    // Back to no toast at all (tests).
    static void ResetStatics();

  private:
    static Toast* Overlay();
    static void Build(GameObject& root, Toast& toast);
    void Begin(std::string text);

    RectTransform* panel_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Text* label_ = nullptr;
    std::string showing_;
    float age_ = 0.0f;
    float handOverAge_ = -1.0f; // the age at which a waiting message cut this one short
};
