#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

class Image;
class HudScreen;
class RectTransform;

// The home screen: its start state, the start of a run and the sound switch.
class HomeScreen : public Behaviour {
  public:
    static HomeScreen* Current() { return current_; }
    static inline int timesHomeShown = 0;

    RectTransform* rec = nullptr;
    Sprite soundOnSprite, soundOffSprite;
    Image* soundImage = nullptr;
    std::vector<Image*> moreSoundImages;     // the switch's other pictures (the pause screen's)
    GameObject* mutedMark = nullptr;         // shown beside the speaker while the sound is off
    std::vector<GameObject*> moreMutedMarks; // the same beside the switch's other pictures
    bool soundOn = false;
    bool playPressed = false;
    HudScreen* hudScreen = nullptr;

    void Awake() override { current_ = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Reset(bool isActive);
    void StartRunAtFadeMidpoint();
    void StartPlayGame();
    void SetActive(bool isActive);
    void ChangeSoundTexture();
    void Sound() { ChangeSoundTexture(); }
    void UpdateSound(bool isSoundOn);

  private:
    static inline HomeScreen* current_ = nullptr;
};
