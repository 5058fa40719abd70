#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

// One alpha animation of its object's text, image or (mesh renderer) material "_Color", in that
// order of preference. When it ends the component removes itself and, unless asked to keep it,
// switches the object off. Switching the object off removes the component too (the fade stops).
class AlphaFade : public Behaviour {
  public:
    static AlphaFade* Current() { return current_; }
    // Back to none (a reset of the process state).
    static void ResetStatics() { current_ = nullptr; } // the one created last, while it lives
    bool keepObjectOn = false;                         // true keeps the object on after the fade

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Switches target on and fades from its present alpha to alphaTo over duration after
    // delay (scaled clock).
    void Fade(GameObject& target, float alphaTo, float duration, float delay, tween::EaseType easeType,
              bool keepActive);

    void TextFade(float value);
    void ImageFade(float value);
    void SpriteRendererFade(float value);
    void OnTextFadeComplete() { Complete(); }
    void OnImageFadeComplete() { Complete(); }
    void OnSpriteFadeComplete() { Complete(); }

  private:
    void Complete();
    GameObject* target_ = nullptr;
    tween::TweenId tween_ = 0;
    static inline AlphaFade* current_ = nullptr;
};
