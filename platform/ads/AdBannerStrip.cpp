#include "platform/ads/AdBannerStrip.h"

#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LazyOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReservedEdges.h"
#include "platform/ui/Text.h"

namespace {
using namespace AdArt;

AdBannerStrip* Live() {
    return LazyOverlay<AdBannerStrip>::Current();
}
} // namespace

AdBannerStrip* AdBannerStrip::Strip() {
    return &LazyOverlay<AdBannerStrip>::Ensure("AdBanner", kSortOrder);
}

void AdBannerStrip::Show(int network, const AdCreative& c, const AdWords& words, bool atTop,
                         std::function<void()> onOpen) {
    AdBannerStrip& b = *Strip();
    b.gameObject().SetActive(true);
    if (b.strip_) GameObject::Destroy(*b.strip_);
    b.network_ = network;
    b.title_ = c.title;
    b.onOpen_ = std::move(onOpen);

    GameObject& strip = GameObject::Create("AdBannerStrip", &b.transform());
    RectTransform& rt = strip.AddComponent<RectTransform>();
    rt.anchorMin = {0.0f, atTop ? 1.0f : 0.0f};
    rt.anchorMax = {1.0f, atTop ? 1.0f : 0.0f};
    rt.pivot = {0.5f, atTop ? 1.0f : 0.0f};
    rt.anchoredPosition = {0.0f, 0.0f};
    rt.sizeDelta = {0.0f, kHeight};
    Fill(strip, Sprite::White(), Mix(c.top, {0.0f, 0.0f, 0.0f, 1.0f}, 0.15f), true);
    // The content keeps the reference width, centred on a wider screen.
    constexpr Vector2 kMiddle{0.5f, 0.5f};
    GameObject& icon = Rect("AdBannerIcon", strip.transform(), kMiddle, {-445.0f, 0.0f}, {104.0f, 104.0f});
    Fill(icon, Sprite::RoundedRect(24.0f), Mix(c.bottom, {1, 1, 1, 1}, 0.1f));
    std::optional<Sprite> picture;
    if (!c.picture.empty()) picture = Sprite::Load(c.picture);
    if (picture) {
        Image& img = Fill(Stretch("picture", icon.transform(), 6.0f), *picture, {1, 1, 1, 1});
        img.preserveAspect = true;
    } else {
        Fill(Rect("ball", icon.transform(), kMiddle, {0.0f, 0.0f}, {46.0f, 46.0f}), Sprite::Circle(),
             c.accent);
    }
    Text& title = Label(Rect("AdBannerTitle", strip.transform(), kMiddle, {-80.0f, 22.0f}, {560.0f, 60.0f}),
                        c.title, 44, {1, 1, 1, 1}, FontFace::Bold, TextAnchor::MiddleLeft);
    title.bestFit = true;
    title.wrap = false;
    Text& line = Label(Rect("AdBannerTagline", strip.transform(), kMiddle, {-80.0f, -28.0f}, {560.0f, 44.0f}),
                       c.tagline, 30, {1, 1, 1, 0.85f}, FontFace::Regular, TextAnchor::MiddleLeft);
    line.bestFit = true;
    line.wrap = false;
    Badge(strip.transform(), kMiddle, {1.0f, 0.5f}, {b.onOpen_ ? 305.0f : 500.0f, 0.0f}, 48.0f, words.mark);
    if (b.onOpen_) {
        GameObject& open = Rect("AdBannerOpen", strip.transform(), kMiddle, {410.0f, 0.0f}, {190.0f, 86.0f});
        Fill(open, Sprite::Circle(), c.accent, true);
        Text& label = Label(Stretch("label", open.transform(), 12.0f), words.open, 40, {1, 1, 1, 1});
        label.wrap = false;
        label.bestFit = true;
        const std::string link = c.link;
        open.AddComponent<Button>().onClick.push_back([link] {
            AdBannerStrip* s = Live();
            if (!s || !s->onOpen_) return;
            Application::OpenURL(link);
            s->onOpen_();
        });
    }
    b.strip_ = &strip;
    // The screens lay their controls out clear of the strip while it shows.
    ReservedEdges::Set(atTop ? 0.0f : kHeight, atTop ? kHeight : 0.0f);
}

void AdBannerStrip::Hide(int network) {
    AdBannerStrip* b = Live();
    if (!b || b->network_ != network || !b->strip_) return;
    GameObject::Destroy(*b->strip_);
    b->strip_ = nullptr;
    ReservedEdges::Clear();
    // Nothing of it is laid out until the next banner.
    b->gameObject().SetActive(false);
    b->network_ = -1;
    b->title_.clear();
    b->onOpen_ = {};
}

bool AdBannerStrip::Visible() {
    AdBannerStrip* b = Live();
    return b && b->strip_;
}

int AdBannerStrip::VisibleNetwork() {
    AdBannerStrip* b = Live();
    return b && b->strip_ ? b->network_ : -1;
}

// Returns a reference, so a caller that needs the title past the next Show or Hide must copy it;
// the static empty string serves when no banner is up.
const std::string& AdBannerStrip::VisibleTitle() {
    static const std::string none;
    AdBannerStrip* b = Live();
    return b && b->strip_ ? b->title_ : none;
}

void AdBannerStrip::OnDestroy() {
    if (strip_) ReservedEdges::Clear();
    strip_ = nullptr;
}
