#include "app/automation/SettingsDump.h"

#include "gameplay/AmbientParticles.h"
#include "platform/app/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "screens/FocusNavigator.h"
#include "services/Localization.h"
#include "sound/GameAudio.h"

using json = nlohmann::ordered_json;

namespace {
json MixerLevel(SoundId id) {
    const GameAudio* audio = GameAudio::Current();
    if (!audio) return nullptr;
    const auto it = audio->sourceById.find(id);
    if (it == audio->sourceById.end()) return nullptr;
    return it->second->mixerVolume();
}

// Particles of the ambient effect on screen, or null when the theme shows none.
json AmbientCount() {
    const AmbientParticles* fx = World::Get().FindObjectOfType<AmbientParticles>();
    if (!fx) return nullptr;
    return fx->shownCount();
}

// The control the keyboard focus ring is on, or null when it is hidden.
json FocusName() {
    const FocusNavigator* focus = FocusNavigator::Current();
    if (!focus || !focus->focused()) return nullptr;
    return focus->focused()->name;
}
} // namespace

json SettingsSection() {
    using S = PlayerSettings;
    return {{"musicVolume", S::musicVolume()},
            {"effectsVolume", S::effectsVolume()},
            {"fullscreen", Window::IsFullscreen()},
            {"vsync", S::vsync()},
            {"language", Localization::Instance().CurrentLanguage()},
            {"reducedMotion", S::reducedMotion()},
            {"vibration", S::vibration()},
            {"textSize", S::largeText() ? "Large" : "Normal"},
            {"highContrast", S::highContrast()},
            {"applied",
             {{"music", MixerLevel(SoundId::SoundBG)},
              {"effects", MixerLevel(SoundId::SoundClick)},
              {"textScale", Text::sizeScale},
              {"ambientParticles", AmbientCount()}}},
            {"focus", FocusName()}};
}
