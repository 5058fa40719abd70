#include "platform/services/Toast.h"

#include <algorithm>

#include "platform/automation/Trace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kFontSize = 50.0f;
constexpr float kPadX = 56.0f, kPadY = 30.0f;
constexpr float kMaxWidth = 900.0f;
constexpr float kBottomGap = 230.0f;

struct State {
    std::deque<std::string> waiting;
    WeakRef<Toast> overlay;
};
State& S() {
    static State s;
    return s;
}
const bool kRegistered = [] {
    RegisterProcessReset(Toast::ResetStatics);
    return true;
}();

// The text's width in canvas units at kFontSize (the canvas's reference scale).
float TextWidth(const std::string& text) {
    TTF_Font* font = Fonts::Get(FontFace::Bold, static_cast<int>(kFontSize));
    if (!font) return kMaxWidth - 2.0f * kPadX;
    return static_cast<float>(LayoutText(text, font, static_cast<int>(kMaxWidth - 2.0f * kPadX), 1.0f).width);
}
} // namespace

Toast* Toast::Overlay() {
    (void)kRegistered;
    if (Toast* t = S().overlay.get(); t && !t->gameObject().destroyed()) return t;
    GameObject& root = GameObject::Create("Toast");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    Toast& toast = root.AddComponent<Toast>();
    DontDestroyOnLoad(root);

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
    S().overlay = root.Weak(&toast);
    return &toast;
}

void Toast::Show(std::string text) {
    Trace::Event("toast", {{"text", text}});
    Toast* overlay = Overlay();
    if (overlay->showing_.empty()) {
        overlay->Begin(std::move(text));
        return;
    }
    if (S().waiting.size() >= kMaxWaiting) return;
    S().waiting.push_back(std::move(text));
}

std::string Toast::Showing() {
    Toast* t = S().overlay.get();
    return t ? t->showing_ : std::string();
}

const std::deque<std::string>& Toast::Waiting() {
    return S().waiting;
}

void Toast::Begin(std::string text) {
    showing_ = std::move(text);
    age_ = 0.0f;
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
    const float total = kFadeInSeconds + kHoldSeconds + kFadeOutSeconds;
    if (age_ >= total) {
        showing_.clear();
        panel_->gameObject().SetActive(false);
        if (!S().waiting.empty()) {
            std::string next = std::move(S().waiting.front());
            S().waiting.pop_front();
            Begin(std::move(next));
        }
        return;
    }
    float a = 1.0f;
    if (age_ < kFadeInSeconds)
        a = age_ / kFadeInSeconds;
    else if (age_ > kFadeInSeconds + kHoldSeconds)
        a = 1.0f - (age_ - kFadeInSeconds - kHoldSeconds) / kFadeOutSeconds;
    group_->alpha = std::clamp(a, 0.0f, 1.0f);
}

void Toast::OnDestroy() {
    showing_.clear();
}

void Toast::ResetStatics() {
    S().waiting.clear();
    S().overlay.reset();
}
