#include "platform/services/ServiceBanner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LazyOverlay.h"

using namespace ServiceUi;

namespace {
// The card comes to rest below the row of the screens' top controls (the gem counter, the sound
// switch: 175 units deep), inside the safe area.
constexpr float kCardWidth = 1000.0f, kCardHeight = 220.0f, kTopGap = 200.0f;

std::deque<ServiceBanner::Request>& Waiting() {
    static std::deque<ServiceBanner::Request> waiting;
    return waiting;
}

ServiceBanner* Live() {
    return LazyOverlay<ServiceBanner>::Current();
}
} // namespace

ServiceBanner* ServiceBanner::Overlay() {
    PlatformServices::EnsureRegistered(); // the waiting banners go with a process reset
    return &LazyOverlay<ServiceBanner>::Ensure("ServiceBanner", kSortOrder);
}

bool ServiceBanner::HeldBack() {
    return holdBack && holdBack();
}

void ServiceBanner::Show(Request request) {
    ServiceBanner* b = Overlay();
    if (!b->showing_ && Waiting().empty() && !HeldBack()) {
        b->Begin(std::move(request));
        return;
    }
    if (Waiting().size() >= kMaxWaiting) return;
    Waiting().push_back(std::move(request));
}

void ServiceBanner::Dismiss(int64_t key) {
    if (key == 0) return;
    auto& w = Waiting();
    w.erase(std::remove_if(w.begin(), w.end(), [key](const Request& r) { return r.key == key; }), w.end());
    if (ServiceBanner* b = Live(); b && b->showing_ && b->current_.key == key) b->Finish();
}

void ServiceBanner::DismissAll() {
    Waiting().clear();
    if (ServiceBanner* b = Live(); b && b->showing_) b->Finish();
}

std::string ServiceBanner::Showing() {
    const ServiceBanner* b = Live();
    if (!b || !b->showing_) return {};
    return b->current_.body.empty() ? b->current_.heading : b->current_.heading + ": " + b->current_.body;
}

size_t ServiceBanner::WaitingCount() {
    return Waiting().size();
}

void ServiceBanner::Begin(Request request) {
    current_ = std::move(request);
    showing_ = true;
    held_ = false;
    age_ = 0.0f;
    const bool action = static_cast<bool>(current_.onAction);
    GameObject& card = Rect("ServiceBannerCard", gameObject().transform(), {0.5f, 1.0f}, {0.0f, kCardHeight},
                            {kCardWidth, kCardHeight}, {0.5f, 1.0f});
    Fill(card, Sprite::RoundedRect(44.0f), kCard, true);
    group_ = &card.AddComponent<CanvasGroup>();
    if (action) card.AddComponent<Button>().onClick.push_back([this] { RunAction(); });
    card_ = &card;
    cardRect_ = card.GetComponent<RectTransform>();

    GameObject& disc = Rect("Icon", card.transform(), {0.0f, 0.5f}, {100.0f, 0.0f}, {124.0f, 124.0f});
    Fill(disc, Sprite::Circle(), kAccent);
    Glyph(Rect("Glyph", disc.transform(), {0.5f, 0.5f}, {0, 0}, {64.0f, 64.0f}), current_.icon, kTextMain);
    const float textWidth = action ? 560.0f : 780.0f;
    const float left = 190.0f + textWidth * 0.5f;
    Text& heading = Label(Rect("Heading", card.transform(), {0.0f, 0.5f}, {left, 42.0f}, {textWidth, 60.0f}),
                          current_.heading, 40.0f, kTextQuiet, FontFace::Bold);
    heading.wrap = false;
    Label(Rect("Body", card.transform(), {0.0f, 0.5f}, {left, -30.0f}, {textWidth, 100.0f}), current_.body,
          42.0f, kTextMain);
    if (action) {
        GameObject& open = Tappable(current_.actionName.empty() ? "ServiceBannerAction" : current_.actionName,
                                    card.transform(), {1.0f, 0.5f}, {-120.0f, 0.0f}, {200.0f, 100.0f},
                                    Sprite::RoundedRect(50.0f), kAccent, [this] { RunAction(); });
        Label(Stretch("label", open.transform()), current_.actionLabel, 38.0f, kTextMain, FontFace::Bold,
              TextAnchor::MiddleCenter);
    }
}

void ServiceBanner::RunAction() {
    if (!showing_) return;
    // Taken out first because Finish resets current_ and may fill it with the next request. The
    // action runs last, so a Dismiss it causes finds this banner already gone.
    auto action = std::move(current_.onAction);
    Finish();
    if (action) action();
}

void ServiceBanner::Finish() {
    showing_ = false;
    if (card_) GameObject::Destroy(*card_);
    card_ = nullptr;
    cardRect_ = nullptr;
    group_ = nullptr;
    current_ = {};
    if (!Waiting().empty() && !HeldBack()) {
        Request next = std::move(Waiting().front());
        Waiting().pop_front();
        Begin(std::move(next));
    }
}

void ServiceBanner::Update() {
    const bool held = HeldBack();
    if (!showing_) {
        if (!held && !Waiting().empty()) {
            Request next = std::move(Waiting().front());
            Waiting().pop_front();
            Begin(std::move(next));
        }
        return;
    }
    if (!cardRect_) return;
    if (held != held_ && card_) card_->SetActive(!held);
    held_ = held;
    if (held) return;
    // Unscaled: a banner over the pause screen or an ad still goes.
    age_ += Time::unscaledDeltaTime();
    const float total = 2.0f * kSlideSeconds + current_.holdSeconds;
    if (age_ >= total) {
        Finish();
        return;
    }
    float shown = 1.0f;
    if (age_ < kSlideSeconds)
        shown = age_ / kSlideSeconds;
    else if (age_ > kSlideSeconds + current_.holdSeconds)
        shown = 1.0f - (age_ - kSlideSeconds - current_.holdSeconds) / kSlideSeconds;
    shown = std::clamp(shown, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - shown) * (1.0f - shown);
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    const float inset = canvas ? Screen::safeInsets().top / canvas->scaleFactor() : 0.0f;
    cardRect_->anchoredPosition = {0.0f, kCardHeight - eased * (kCardHeight + kTopGap + inset)};
    if (group_) group_->alpha = std::min(1.0f, shown * 1.5f);
}

void ServiceBanner::OnDestroy() {
    showing_ = false;
    held_ = false;
    card_ = nullptr;
    cardRect_ = nullptr;
}

void ServiceBanner::ResetStatics() {
    Waiting().clear();
}
