#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

class Image;
class Text;

// A self-contained sound switch that stores "On" or "Off" under its own key.
class SoundSwitch : public Behaviour {
  public:
    static SoundSwitch* Current() { return current_; }
    GameObject* button = nullptr; // carries an Image
    Sprite onSprite, offSprite;
    Text* label = nullptr;
    std::string state = "On";
    std::string prefKey = "SoundBtn";
    Image* offImage = nullptr;
    Image* onImage = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Toggle();
    void Refresh();

  private:
    static inline SoundSwitch* current_ = nullptr;
};
