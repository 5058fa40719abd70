/*
 * Fades the alpha of an object's text, image or mesh renderer material, trying them in that order
 * and using the first one found. ApplyAlphaTween switches the object on and starts a value tween
 * whose steps write the alpha and whose end runs Complete. Complete removes this component and may
 * switch the object off. Disabling the component also removes it, and OnDestroy stops a tween
 * still in progress.
 */
#include "effects/AlphaTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] { AlphaTween::myScript = nullptr; });
    return true;
}();
} // namespace

void AlphaTween::Awake() {
    myScript = this;
}

void AlphaTween::OnDisable() {
    World::Get().Destroy(*this);
}

void AlphaTween::OnDestroy() {
    // A paused tween would resume into a removed component.
    iTween::Stop(tween_);
    if (myScript == this) myScript = nullptr;
}

void AlphaTween::ApplyAlphaTween(GameObject& TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                                 iTween::EaseType easeType, bool IsObjActive) {
    // True means that the object stays on after the fade: Complete switches it off only when this
    // is false.
    IsNeedObjectFalse = IsObjActive;
    target_ = &TweenObj;
    TweenObj.SetActive(true);
    // The same component can be given a new fade at any time; the old tween must stop first or
    // both would write the alpha.
    iTween::Stop(tween_);
    tween_ = 0;
    iTween::TweenArgs args{.time = TweenTime, .delay = DelayTime, .easetype = easeType};
    if (Text* text = TweenObj.GetComponent<Text>()) {
        args.oncomplete = [this] { OnTextFadeComplete(); };
        // The start is the present alpha, so there is no jump: a text at 0.4 with AlphaTo 1 runs
        // from 0.4 to 1.
        tween_ = iTween::ValueTo(TweenObj, text->alpha(), AlphaTo, args, [this](float v) { TextFade(v); });
    } else if (Image* image = TweenObj.GetComponent<Image>()) {
        args.oncomplete = [this] { OnImageFadeComplete(); };
        tween_ = iTween::ValueTo(TweenObj, image->alpha(), AlphaTo, args, [this](float v) { ImageFade(v); });
    } else if (MeshRenderer* renderer = TweenObj.GetComponent<MeshRenderer>()) {
        args.oncomplete = [this] { OnSpriteFadeComplete(); };
        tween_ = iTween::ValueTo(TweenObj, renderer->material()->color().a, AlphaTo, args,
                                 [this](float v) { SpriteRendererFade(v); });
    }
}

void AlphaTween::TextFade(float value) {
    if (Text* text = target_ ? target_->GetComponent<Text>() : nullptr) text->SetAlpha(value);
}

void AlphaTween::ImageFade(float value) {
    if (Image* image = target_ ? target_->GetComponent<Image>() : nullptr) image->SetAlpha(value);
}

void AlphaTween::SpriteRendererFade(float value) {
    MeshRenderer* renderer = target_ ? target_->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    // Starts from the material's current colour so that red, green and blue are left as they are.
    Color c = renderer->material()->color();
    c.a = value;
    renderer->material()->SetColor(c);
}

void AlphaTween::Complete() {
    tween_ = 0;
    World::Get().Destroy(*this);
    // Switching the object off can run OnDisable, which asks for the removal a second time, so
    // Destroy has to accept a repeat.
    if (!IsNeedObjectFalse && target_) target_->SetActive(false);
}
