#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

class Image;
class Text;

// A self-contained sound switch that stores "On" or "Off" under its own key.
class SoundSwitch : public Behaviour {
  public:
    static inline SoundSwitch* myScript = nullptr;
    GameObject* Btn_Sound = nullptr; // carries an Image
    Sprite BtnTex_On, BtnTex_Off;
    Text* Text_Sound = nullptr;
    std::string Is_Sound = "On";
    std::string SoundString = "SoundBtn";
    Image* ImgSound_Off = nullptr;
    Image* ImgSound_On = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SoundSwitchAct();
    void CheckSound();
};
