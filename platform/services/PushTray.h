#pragma once
#include <string>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/services/PushService.h"

// What this install sees of the push service: every notification that falls due, at start-up and
// while the game runs, comes up as a heads-up banner that the player can open ("Notification_Open")
// and, where the desktop has a notification service, as a desktop notification too. Opening one
// reports it to the service; a tray cleared by the game takes its banners away. Main thread only.
class PushTray : public Behaviour {
  public:
    // The tray is asked for due notifications this often (unscaled seconds).
    static constexpr float kPollSeconds = 1.0f;
    static constexpr float kHoldSeconds = 8.0f;

    using Settings = PushServiceTexts;

    // Creates the surviving tray (once) and delivers what is due now.
    static PushTray& Install(Settings settings);
    static PushTray* Current();
    // For the banners from now on (the player changed the language).
    void SetSettings(Settings settings) { settings_ = std::move(settings); }
    // Delivers what is due at the wall clock's now.
    void CheckNow();

    void Update() override;
    void OnDestroy() override;

  private:
    void TrayChanged();
    Settings settings_;
    float sinceCheck_ = 0.0f;
};
