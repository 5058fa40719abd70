#include "platform/app/PlayerSettings.h"

#include <algorithm>
#include <string>

#include "platform/app/Host.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/ProcessReset.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace {
bool ReadSwitch(const char* key, bool fallback) {
    const std::string v = Prefs::GetString(key, fallback ? "On" : "Off");
    if (v == "On") return true;
    if (v == "Off") return false;
    return fallback;
}

void StoreSwitch(const char* key, bool on) {
    Prefs::SetString(key, on ? "On" : "Off");
}

int ReadVolume(const char* key) {
    return std::clamp(Prefs::GetInt(key, 100), 0, 100);
}
} // namespace

void ResetPlayerSettings() {
    PlayerSettings::musicVolume_ = PlayerSettings::effectsVolume_ = 100;
    PlayerSettings::vsync_ = true;
    PlayerSettings::reducedMotion_ = false;
    PlayerSettings::vibration_ = true;
    PlayerSettings::largeText_ = false;
    PlayerSettings::highContrast_ = false;
    PlayerSettings::onChanged.DisconnectAll();
    Text::sizeScale = 1.0f;
}

namespace {
const bool registered = [] {
    RegisterProcessReset(&ResetPlayerSettings);
    return true;
}();
} // namespace

void PlayerSettings::Load() {
    musicVolume_ = ReadVolume(kMusicVolumeKey);
    effectsVolume_ = ReadVolume(kEffectsVolumeKey);
    vsync_ = ReadSwitch(kVsyncKey, true);
    reducedMotion_ = ReadSwitch(kReducedMotionKey, Host::ReducedMotion());
    vibration_ = ReadSwitch(kVibrationKey, true);
    largeText_ = Prefs::GetString(kTextSizeKey, "Normal") == "Large";
    highContrast_ = ReadSwitch(kHighContrastKey, false);
    Apply();
}

void PlayerSettings::StoreAll() {
    Prefs::Batch batch;
    Prefs::SetInt(kMusicVolumeKey, musicVolume_);
    Prefs::SetInt(kEffectsVolumeKey, effectsVolume_);
    StoreSwitch(kVsyncKey, vsync_);
    StoreSwitch(kReducedMotionKey, reducedMotion_);
    StoreSwitch(kVibrationKey, vibration_);
    Prefs::SetString(kTextSizeKey, largeText_ ? "Large" : "Normal");
    StoreSwitch(kHighContrastKey, highContrast_);
}

void PlayerSettings::Apply() {
    AudioListener::SetGroupVolume(AudioGroup::Music, static_cast<float>(musicVolume_) / 100.0f);
    AudioListener::SetGroupVolume(AudioGroup::Effects, static_cast<float>(effectsVolume_) / 100.0f);
    Text::sizeScale = largeText_ ? kLargeTextScale : 1.0f;
}

void PlayerSettings::Changed() {
    Apply();
    onChanged();
}

void PlayerSettings::SetMusicVolume(int percent) {
    musicVolume_ = std::clamp(percent, 0, 100);
    Prefs::SetInt(kMusicVolumeKey, musicVolume_);
    Changed();
}

void PlayerSettings::SetEffectsVolume(int percent) {
    effectsVolume_ = std::clamp(percent, 0, 100);
    Prefs::SetInt(kEffectsVolumeKey, effectsVolume_);
    Changed();
}

void PlayerSettings::SetVsync(bool on) {
    vsync_ = on;
    StoreSwitch(kVsyncKey, on);
    Changed();
}

void PlayerSettings::SetReducedMotion(bool on) {
    reducedMotion_ = on;
    StoreSwitch(kReducedMotionKey, on);
    Changed();
}

void PlayerSettings::SetVibration(bool on) {
    vibration_ = on;
    StoreSwitch(kVibrationKey, on);
    Changed();
}

void PlayerSettings::SetLargeText(bool on) {
    largeText_ = on;
    Prefs::SetString(kTextSizeKey, on ? "Large" : "Normal");
    Changed();
}

void PlayerSettings::SetHighContrast(bool on) {
    highContrast_ = on;
    StoreSwitch(kHighContrastKey, on);
    Changed();
}
