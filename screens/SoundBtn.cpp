/*
 * Keeps a sound choice as "On" or "Off" in the preferences and shows it on the button, text and
 * images. Awake loads the choice and a press flips and stores it; both end in CheckSound, which
 * also sets the listener volume.
 */
#include "screens/SoundBtn.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SoundBtn::Awake() {
    myScript = this;
    if (!PlayerPrefs::HasKey(SoundString)) PlayerPrefs::SetString(SoundString, "On");
    Is_Sound = PlayerPrefs::GetString(SoundString, "On");
    CheckSound();
}

void SoundBtn::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

// Anything but "Off" counts as on here. Each widget is optional, and the volume is set even when
// none is assigned.
void SoundBtn::CheckSound() {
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

void SoundBtn::SoundBtnAct() {
    Is_Sound = Is_Sound == "On" ? "Off" : "On";
    PlayerPrefs::SetString(SoundString, Is_Sound);
    CheckSound();
}
