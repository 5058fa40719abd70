#include "effects/AlphaFade.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(AlphaFade::ResetStatics);
    return true;
}();
} // namespace

void AlphaFade::Awake() {
    current_ = this;
}

void AlphaFade::OnDisable() {
    World::Get().Destroy(*this);
}

void AlphaFade::OnDestroy() {
    // A paused tween would resume into a removed component.
    tween::Stop(tween_);
    if (current_ == this) current_ = nullptr;
}

void AlphaFade::Fade(GameObject& target, float alphaTo, float duration, float delay, tween::EaseType easeType,
                     bool keepActive) {
    keepObjectOn = keepActive;
    target_ = &target;
    target.SetActive(true);
    // A second call on the same component replaces the running fade, so two tweens don't write the
    // same alpha.
    tween::Stop(tween_);
    tween_ = 0;
    tween::TweenArgs args{.time = duration, .delay = delay, .easetype = easeType};
    if (Text* text = target.GetComponent<Text>()) {
        args.oncomplete = [this] { OnTextFadeComplete(); };
        tween_ = tween::ValueTo(target, text->alpha(), alphaTo, args, [this](float v) { TextFade(v); });
    } else if (Image* image = target.GetComponent<Image>()) {
        args.oncomplete = [this] { OnImageFadeComplete(); };
        tween_ = tween::ValueTo(target, image->alpha(), alphaTo, args, [this](float v) { ImageFade(v); });
    } else if (MeshRenderer* renderer = target.GetComponent<MeshRenderer>()) {
        args.oncomplete = [this] { OnSpriteFadeComplete(); };
        tween_ = tween::ValueTo(target, renderer->material()->color().a, alphaTo, args,
                                [this](float v) { SpriteRendererFade(v); });
    }
}

void AlphaFade::TextFade(float value) {
    // Looked up again at each step, so a text removed during the fade is skipped and no stale
    // pointer is used.
    if (Text* text = target_ ? target_->GetComponent<Text>() : nullptr) text->SetAlpha(value);
}

void AlphaFade::ImageFade(float value) {
    if (Image* image = target_ ? target_->GetComponent<Image>() : nullptr) image->SetAlpha(value);
}

void AlphaFade::SpriteRendererFade(float value) {
    MeshRenderer* renderer = target_ ? target_->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    // The colour is read back at each step so that only its alpha changes; a tint set during the
    // fade survives.
    Color c = renderer->material()->color();
    c.a = value;
    renderer->material()->SetColor(c);
}

void AlphaFade::Complete() {
    // The tween has ended by itself, so its id is dropped before OnDestroy can try to stop it.
    tween_ = 0;
    World::Get().Destroy(*this);
    // Members are still read after Destroy, so this order relies on the removal being carried out
    // later.
    if (!keepObjectOn && target_) target_->SetActive(false);
}
