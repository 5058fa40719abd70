#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

class RectTransform;
class CanvasGroup;

// The services' heads-up banner: a card that slides down from the top of the screen over the game,
// holds a few seconds and goes. A delivered notification (with an action control that opens it)
// and an unlocked achievement use it. Banners asked for while one shows wait their turn. The
// banner builds its own surviving overlay on first use. Main thread only.
class ServiceBanner : public Behaviour {
  public:
    static constexpr float kSlideSeconds = 0.25f;
    // Above the game and its ads, below the toast.
    static constexpr int kSortOrder = 29000;
    static constexpr size_t kMaxWaiting = 6;

    struct Request {
        char32_t icon = 0;
        std::string heading;
        std::string body;
        // With an action: the card and a control of this name and label run it, then it goes.
        std::string actionName;
        std::string actionLabel;
        std::function<void()> onAction;
        float holdSeconds = 3.0f;
        // Dismiss(key) takes it away, shown or waiting; 0 for none.
        int64_t key = 0;
    };

    // While it answers true (a full-screen ad shows, a popup is on its way in) banners wait, and one
    // on screen stands hidden with its clock stopped. Set by the app; none: never held.
    static inline std::function<bool()> holdBack;

    static void Show(Request request);
    static void Dismiss(int64_t key);
    static void DismissAll();
    // The heading and body on screen ("" when none).
    static std::string Showing();
    static size_t WaitingCount();

    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

  private:
    static ServiceBanner* Overlay();
    void Begin(Request request);
    void Finish();
    static bool HeldBack();
    void RunAction();

    Request current_;
    bool showing_ = false;
    bool held_ = false;
    float age_ = 0.0f;
    GameObject* card_ = nullptr;
    RectTransform* cardRect_ = nullptr;
    CanvasGroup* group_ = nullptr;
};
