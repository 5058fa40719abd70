#include "effects/AlphaFade.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] { AlphaFade::myScript = nullptr; });
    return true;
}();
} // namespace

void AlphaFade::Awake() {
    myScript = this;
}

void AlphaFade::OnDisable() {
    World::Get().Destroy(*this);
}

void AlphaFade::OnDestroy() {
    // A paused tween would resume into a removed component.
    tween::Stop(tween_);
    if (myScript == this) myScript = nullptr;
}

void AlphaFade::ApplyAlphaFade(GameObject& TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                               tween::EaseType easeType, bool IsObjActive) {
    IsNeedObjectFalse = IsObjActive;
    target_ = &TweenObj;
    TweenObj.SetActive(true);
    tween::Stop(tween_);
    tween_ = 0;
    tween::TweenArgs args{.time = TweenTime, .delay = DelayTime, .easetype = easeType};
    if (Text* text = TweenObj.GetComponent<Text>()) {
        args.oncomplete = [this] { OnTextFadeComplete(); };
        tween_ = tween::ValueTo(TweenObj, text->alpha(), AlphaTo, args, [this](float v) { TextFade(v); });
    } else if (Image* image = TweenObj.GetComponent<Image>()) {
        args.oncomplete = [this] { OnImageFadeComplete(); };
        tween_ = tween::ValueTo(TweenObj, image->alpha(), AlphaTo, args, [this](float v) { ImageFade(v); });
    } else if (MeshRenderer* renderer = TweenObj.GetComponent<MeshRenderer>()) {
        args.oncomplete = [this] { OnSpriteFadeComplete(); };
        tween_ = tween::ValueTo(TweenObj, renderer->material()->color().a, AlphaTo, args,
                                [this](float v) { SpriteRendererFade(v); });
    }
}

void AlphaFade::TextFade(float value) {
    if (Text* text = target_ ? target_->GetComponent<Text>() : nullptr) text->SetAlpha(value);
}

void AlphaFade::ImageFade(float value) {
    if (Image* image = target_ ? target_->GetComponent<Image>() : nullptr) image->SetAlpha(value);
}

void AlphaFade::SpriteRendererFade(float value) {
    MeshRenderer* renderer = target_ ? target_->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    Color c = renderer->material()->color();
    c.a = value;
    renderer->material()->SetColor(c);
}

void AlphaFade::Complete() {
    tween_ = 0;
    World::Get().Destroy(*this);
    if (!IsNeedObjectFalse && target_) target_->SetActive(false);
}
