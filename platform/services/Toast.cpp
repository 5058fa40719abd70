#include "platform/services/Toast.h"

#include <algorithm>

#include "platform/automation/Trace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/LazyOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kFontSize = 50.0f;
constexpr float kPadX = 56.0f, kPadY = 30.0f;
constexpr float kMaxWidth = 900.0f;
constexpr float kBottomGap = 230.0f;

std::deque<std::string>& Queue() {
    static std::deque<std::string> waiting;
    return waiting;
}

// The text's width in canvas units at kFontSize (the canvas's reference scale).
float TextWidth(const std::string& text) {
    TTF_Font* font = Fonts::Get(FontFace::Bold, static_cast<int>(kFontSize));
    if (!font) return kMaxWidth - 2.0f * kPadX;
    return static_cast<float>(LayoutText(text, font, static_cast<int>(kMaxWidth - 2.0f * kPadX), 1.0f).width);
}
} // namespace

Toast* Toast::Overlay() {
    PlatformServices::EnsureRegistered(); // the waiting toasts go with a process reset
    return &LazyOverlay<Toast>::Ensure("Toast", kSortOrder, Build);
}

void Toast::Build(GameObject& root, Toast& toast) {
    GameObject& panel = GameObject::Create("ToastPanel", &root.transform());
    RectTransform& rt = panel.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};
    rt.pivot = {0.5f, 0.0f};
    rt.anchoredPosition = {0.0f, kBottomGap};
    Image& back = panel.AddComponent<Image>();
    back.sprite = Sprite::RoundedRect(48.0f);
    back.color = {0.09f, 0.07f, 0.13f, 0.86f};
    back.raycastTarget = false; // a toast never takes a tap meant for the game
    toast.group_ = &panel.AddComponent<CanvasGroup>();
    toast.group_->blocksRaycasts = false;
    toast.group_->interactable = false;

    GameObject& label = GameObject::Create("ToastText", &panel.transform());
    label.AddComponent<RectTransform>().StretchToParent();
    Text& text = label.AddComponent<Text>();
    text.font = FontFace::Bold;
    text.fontSize = kFontSize;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.raycastTarget = false;
    toast.label_ = &text;
    toast.panel_ = &rt;
    panel.SetActive(false);
}

void Toast::Show(std::string text) {
    Trace::Event("toast", {{"text", text}});
    Toast* overlay = Overlay();
    if (overlay->showing_.empty()) {
        overlay->Begin(std::move(text));
        return;
    }
    // The newest message replaces the waiting one, and the one on screen makes way for it.
    Queue().clear();
    Queue().push_back(std::move(text));
    if (overlay->handOverAge_ < 0.0f) overlay->handOverAge_ = overlay->age_;
}

std::string Toast::Showing() {
    Toast* t = LazyOverlay<Toast>::Current();
    return t ? t->showing_ : std::string();
}

const std::deque<std::string>& Toast::Waiting() {
    return Queue();
}

std::string Toast::Latest() {
    return Queue().empty() ? Showing() : Queue().back();
}

void Toast::Begin(std::string text) {
    showing_ = std::move(text);
    age_ = 0.0f;
    handOverAge_ = -1.0f;
    label_->text = showing_;
    const float width = std::min(kMaxWidth, TextWidth(showing_) + 2.0f * kPadX);
    const int lines =
        std::max<int>(1, static_cast<int>(std::count(showing_.begin(), showing_.end(), '\n')) + 1);
    panel_->sizeDelta = {width, kFontSize * 1.3f * static_cast<float>(lines) + 2.0f * kPadY};
    group_->alpha = 0.0f;
    panel_->gameObject().SetActive(true);
}

void Toast::Update() {
    if (showing_.empty()) return;
    // Unscaled: a toast shown on the pause screen still goes away.
    age_ += Time::unscaledDeltaTime();
    const float total = handOverAge_ >= 0.0f ? std::min(kFadeInSeconds + kHoldSeconds + kFadeOutSeconds,
                                                        handOverAge_ + kHandOverSeconds)
                                             : kFadeInSeconds + kHoldSeconds + kFadeOutSeconds;
    if (age_ >= total) {
        showing_.clear();
        panel_->gameObject().SetActive(false);
        if (!Queue().empty()) {
            std::string next = std::move(Queue().front());
            Queue().pop_front();
            Begin(std::move(next));
        }
        return;
    }
    float a = 1.0f;
    if (age_ < kFadeInSeconds)
        a = age_ / kFadeInSeconds;
    else if (age_ > kFadeInSeconds + kHoldSeconds)
        a = 1.0f - (age_ - kFadeInSeconds - kHoldSeconds) / kFadeOutSeconds;
    if (handOverAge_ >= 0.0f) a = std::min(a, 1.0f - (age_ - handOverAge_) / kHandOverSeconds);
    group_->alpha = std::clamp(a, 0.0f, 1.0f);
}

void Toast::OnDestroy() {
    showing_.clear();
}

void Toast::ResetStatics() {
    Queue().clear();
}
