#include "effects/ScreenFader.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

void ScreenFader::Fade(Done fn) {
    if (!image) return;
    StartSequence(StartFade(std::move(fn)));
}

void ScreenFader::SetActive(bool isActive) {
    if (image) image->gameObject().SetActive(isActive);
}

Sequence ScreenFader::StartFade(Done fn) {
    Image& img = *image;
    img.gameObject().SetActive(true);
    img.raycastTarget = true; // blocks taps on the controls beneath while it runs
    float timer = 0.0f;
    img.SetAlpha(0.0f);
    const auto fraction = [this](float t) { return fadeDuration > 0.0f ? Clamp01(t / fadeDuration) : 1.0f; };

    while (timer <= fadeDuration) {
        timer += Time::unscaledDeltaTime();
        img.SetAlpha(Lerp(0.0f, 1.0f, fraction(timer)));
        co_await NextFrame{};
    }
    img.SetAlpha(1.0f);
    if (fn) fn();
    co_await FadeBack();
}

Sequence ScreenFader::FadeBack() {
    Image& img = *image;
    float timer = 0.0f;
    while (timer <= fadeDuration) {
        timer += Time::unscaledDeltaTime();
        img.SetAlpha(Lerp(1.0f, 0.0f, fadeDuration > 0.0f ? Clamp01(timer / fadeDuration) : 1.0f));
        co_await NextFrame{};
    }
    img.SetAlpha(0.0f);
    // Switching the object off also ends its blocking of taps.
    img.gameObject().SetActive(false);
}

void ScreenFader::UncoverFromBlack() {
    if (!image) return;
    image->gameObject().SetActive(true);
    image->raycastTarget = true;
    // Black from the start, with no fade in.
    image->SetAlpha(1.0f);
    StartSequence(FadeBack());
}
