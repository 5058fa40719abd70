#pragma once
#include <deque>
#include <string>

#include "platform/engine/Behaviour.h"

class CanvasGroup;
class RectTransform;
class Text;

// The in-game toast: a short message at the bottom centre, drawn on top of every screen, that
// fades out after about two seconds. Messages asked for while one shows follow it in turn.
// Show is callable from anywhere on the main thread; the toast builds its own surviving overlay
// on first use and needs no scene of the game.
class Toast : public Behaviour {
  public:
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.35f;
    // Further requests while this many wait are dropped (a burst of identical calls, say).
    static constexpr size_t kMaxWaiting = 8;
    // The overlay draws above every canvas of the game.
    static constexpr int kSortOrder = 30000;

    static void Show(std::string text);
    // The text now on screen ("" when none) and the ones waiting their turn.
    static std::string Showing();
    static const std::deque<std::string>& Waiting();

    void Update() override;
    void OnDestroy() override;

    // Back to no toast at all (tests).
    static void ResetStatics();

  private:
    static Toast* Overlay();
    void Begin(std::string text);

    RectTransform* panel_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Text* label_ = nullptr;
    std::string showing_;
    float age_ = 0.0f;
};
