#include "screens/SoundSwitch.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizedLabels.h"

void SoundSwitch::Awake() {
    current_ = this;
    if (!Prefs::HasKey(prefKey)) Prefs::SetString(prefKey, "On");
    state = Prefs::GetString(prefKey, "On");
    Refresh();
}

void SoundSwitch::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void SoundSwitch::Refresh() {
    Image* buttonImage = button ? button->GetComponent<Image>() : nullptr;
    const bool off = state == "Off";
    if (label) {
        // The label gets a tag together with English text for the same state; the lower alpha of
        // 0.7 marks "Off".
        LocalizedLabels::ShowTag(*label, off ? "sound_off" : "sound_on", off ? "Sound Off" : "Sound On");
        label->color.w = off ? 0.7f : 1.0f;
    }
    if (offImage || onImage) {
        if (onImage) onImage->gameObject().SetActive(!off);
        if (offImage) offImage->gameObject().SetActive(off);
    }
    if (buttonImage) buttonImage->sprite = off ? offSprite : onSprite;
    AudioListener::SetVolume(off ? 0.0f : 1.0f);
}

void SoundSwitch::Toggle() {
    state = state == "On" ? "Off" : "On";
    Prefs::SetString(prefKey, state);
    Refresh();
}
