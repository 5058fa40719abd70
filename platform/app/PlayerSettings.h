#pragma once
#include "platform/engine/Signal.h"

// The player's own settings (volumes, vsync, motion, vibration, text size, contrast): read from
// the preference store once at start-up, stored again the moment one changes, and applied where
// the platform owns the effect (the mixer's groups, the labels' size). Main thread only.
class PlayerSettings {
  public:
    // Preference keys.
    static constexpr const char* kMusicVolumeKey = "MusicVolume";     // int, percent
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume"; // int, percent
    static constexpr const char* kVsyncKey = "Vsync";                 // "On" / "Off"
    static constexpr const char* kReducedMotionKey = "ReducedMotion"; // "On" / "Off"
    static constexpr const char* kVibrationKey = "Vibration";         // "On" / "Off"
    static constexpr const char* kTextSizeKey = "TextSize";           // "Normal" / "Large"
    static constexpr const char* kHighContrastKey = "HighContrast";   // "On" / "Off"

    static constexpr int kVolumeStep = 10;
    static constexpr float kLargeTextScale = 1.25f;

    // Reads every setting (a missing or malformed one takes its default: full volumes, vsync on,
    // reduced motion as the system asks, vibration on, normal text, normal contrast) and applies it.
    static void Load();
    // Writes every setting as it stands (the store was emptied around them).
    static void StoreAll();

    static int musicVolume() { return musicVolume_; }
    static int effectsVolume() { return effectsVolume_; }
    static bool vsync() { return vsync_; }
    static bool reducedMotion() { return reducedMotion_; }
    static bool vibration() { return vibration_; }
    static bool largeText() { return largeText_; }
    static bool highContrast() { return highContrast_; }

    // Each stores the new value and applies it; volumes are clamped to 0..100.
    static void SetMusicVolume(int percent);
    static void SetEffectsVolume(int percent);
    static void SetVsync(bool on);
    static void SetReducedMotion(bool on);
    static void SetVibration(bool on);
    static void SetLargeText(bool on);
    static void SetHighContrast(bool on);

    // Raised after every change (the settings popup's labels, the high-contrast look); a receiver
    // that dies first disconnects.
    static inline Signal<> onChanged;

  private:
    static void Apply();
    static void Changed();
    static inline int musicVolume_ = 100;
    static inline int effectsVolume_ = 100;
    static inline bool vsync_ = true;
    static inline bool reducedMotion_ = false;
    static inline bool vibration_ = true;
    static inline bool largeText_ = false;
    static inline bool highContrast_ = false;
    friend void ResetPlayerSettings();
};
