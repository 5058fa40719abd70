#include "screens/SoundSwitch.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SoundSwitch::Awake() {
    myScript = this;
    if (!Prefs::HasKey(SoundString)) Prefs::SetString(SoundString, "On");
    Is_Sound = Prefs::GetString(SoundString, "On");
    CheckSound();
}

void SoundSwitch::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void SoundSwitch::CheckSound() {
    Image* button = Btn_Sound ? Btn_Sound->GetComponent<Image>() : nullptr;
    const bool off = Is_Sound == "Off";
    if (Text_Sound) {
        Text_Sound->text = off ? "Sound Off" : "Sound On";
        Text_Sound->color.w = off ? 0.7f : 1.0f;
    }
    if (ImgSound_Off || ImgSound_On) {
        if (ImgSound_On) ImgSound_On->gameObject().SetActive(!off);
        if (ImgSound_Off) ImgSound_Off->gameObject().SetActive(off);
    }
    if (button) button->sprite = off ? BtnTex_Off : BtnTex_On;
    AudioListener::SetVolume(off ? 0.0f : 1.0f);
}

void SoundSwitch::SoundSwitchAct() {
    Is_Sound = Is_Sound == "On" ? "Off" : "On";
    Prefs::SetString(SoundString, Is_Sound);
    CheckSound();
}
