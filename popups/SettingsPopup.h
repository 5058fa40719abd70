#pragma once
#include <vector>

#include "popups/HomePopup.h"

class EraseProgressPopup;
class Text;
class Transform;

// The player's settings on one card: music and effects volumes, fullscreen, vsync (desktop),
// language, reduced motion, vibration, text size, high contrast, and the way to erase progress.
// Opened from the home screen's menu and from the pause screen; every control shows its new value
// at once (the hub plays the click).
class SettingsPopup : public HomePopup {
  public:
    // The card goes on layer; the opening control on the menu (see BuildMenuEntry).
    static SettingsPopup& Build(Transform& layer);
    // The menu's round control that opens the popup, under the right column of the games service.
    static void BuildMenuEntry(Transform& menu);

    EraseProgressPopup* erase = nullptr;

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;

    void Open();
    void Close();
    // Every value label from the settings in force.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    // Follows the window's mode while open (F11 or Alt+Enter change it too).
    void Update() override;
    void OnDestroy() override;

  private:
    struct Values {
        Text* music = nullptr;
        Text* effects = nullptr;
        Text* fullscreen = nullptr;
        Text* vsync = nullptr;
        Text* motion = nullptr;
        Text* vibration = nullptr;
        Text* textSize = nullptr;
        Text* contrast = nullptr;
    } values_;
    std::vector<TextTag> tags_;    // the vsync row's only where it is built
    int settingsChanged_ = 0;      // connection to PlayerSettings::onChanged, while enabled
    bool shownFullscreen_ = false; // the window mode the fullscreen row shows
};
