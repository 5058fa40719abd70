#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/LazyOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace {
using namespace AdArt;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNight{0.05f, 0.04f, 0.09f, 0.94f};
constexpr Color kCard{1.0f, 0.985f, 0.97f, 1.0f};
// Anchors are fractions of the parent, x from the left and y from the bottom: {0.5, 1} is the
// middle of the top edge. Offsets below a top anchor are therefore negative.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kLeftMiddle{0.0f, 0.5f};
// The portrait frame the clip is drawn in; a wider screen shows the night at its sides.
constexpr Vector2 kClipFrame{1080.0f, 1920.0f};

AdOverlay* Live() {
    return LazyOverlay<AdOverlay>::Current();
}

// The clip's "Reward in {seconds} s" with the seconds put in.
std::string SecondsLeftText(std::string words, int seconds) {
    const std::string key = "{seconds}";
    // With 4 seconds, "Reward in {seconds} s" becomes "Reward in 4 s". Just the first marker is
    // replaced, and words without one come back unchanged.
    if (const size_t at = words.find(key); at != std::string::npos)
        words.replace(at, key.size(), std::to_string(seconds));
    return words;
}

void Shadowed(Text& t) {
    t.shadow = true;
    t.shadowColor = {0.1f, 0.05f, 0.15f, 0.35f};
    t.shadowOffset = {0.0f, -5.0f};
}
} // namespace

AdOverlay* AdOverlay::Overlay() {
    return &LazyOverlay<AdOverlay>::Ensure("AdOverlay", kSortOrder);
}

bool AdOverlay::Showing() {
    AdOverlay* o = Live();
    return o && o->showing_;
}

// Gives -1 when no ad is up, as 0 is a real network index.
int AdOverlay::ShowingNetwork() {
    AdOverlay* o = Live();
    return o && o->showing_ ? o->request_.network : -1;
}

// Without an ad this gives Interstitial, the same answer as for a real interstitial; Showing tells
// the two apart.
AdFormat AdOverlay::ShowingFormat() {
    AdOverlay* o = Live();
    return o && o->showing_ ? o->request_.format : AdFormat::Interstitial;
}

float AdOverlay::ShownSeconds() {
    AdOverlay* o = Live();
    return o && o->showing_ ? o->shown_ : 0.0f;
}

bool AdOverlay::Finished() {
    AdOverlay* o = Live();
    return o && o->showing_ && o->finished_;
}

bool AdOverlay::Present(Request request) {
    // A refused request is dropped with its callbacks, so its onClosed never runs.
    if (Showing()) return false;
    AdOverlay& o = *Overlay();
    o.request_ = std::move(request);
    o.showing_ = true;
    o.shown_ = 0.0f;
    o.finished_ = false;
    // No count of seconds is negative, so -1 makes the first Refresh write the timer text.
    o.shownSecondsLeft_ = -1;
    // The game stops where it is: its clock, its sound, its input.
    o.timeScaleBefore_ = Time::timeScale();
    o.soundPausedBefore_ = AudioListener::paused();
    // Both old values must be saved before this point; otherwise closing would "restore" a stopped
    // clock and a held sound.
    Time::SetTimeScale(0.0f);
    AudioListener::SetPaused(true);
    Input::Capture();
    o.gameObject().SetActive(true);
    o.Build();
    // Build sets screen_, so the modal root can be named only after it.
    UiEvents::SetModalRoot(o.screen_);
    return true;
}

void AdOverlay::CloseNow() {
    if (AdOverlay* o = Live(); o && o->showing_) o->Close();
}

void AdOverlay::Close() {
    showing_ = false;
    // Worked out first, because request_ is emptied further down. An interstitial always reports
    // false.
    const bool watched = request_.format == AdFormat::RewardedVideo && finished_;
    Time::SetTimeScale(timeScaleBefore_);
    AudioListener::SetPaused(soundPausedBefore_);
    Input::ReleaseCapture();
    UiEvents::SetModalRoot(nullptr);
    if (screen_) GameObject::Destroy(*screen_);
    screen_ = nullptr;
    // Nothing of it is laid out or updated until the next ad.
    gameObject().SetActive(false);
    // These pointed into the screen just destroyed. Null makes Refresh skip them until Build sets
    // them again.
    closeFace_ = closeIcon_ = closeRing_ = progress_ = nullptr;
    closeCount_ = remaining_ = nullptr;
    poster_ = {};
    // The callback is moved out before the request is cleared and called last. It may then present
    // another ad at once without that ad's request or screen being wiped by the rest of this
    // method.
    auto onClosed = std::move(request_.onClosed);
    request_ = Request{};
    if (onClosed) onClosed(watched);
}

void AdOverlay::Build() {
    GameObject& screen = Stretch("AdScreen", transform());
    screen_ = &screen;
    Fill(Stretch("AdBackdrop", screen.transform()), Sprite::White(), kNight, true);
    if (request_.format == AdFormat::RewardedVideo)
        BuildClip(screen);
    else
        BuildInterstitial(screen);

    // The close control: a ring counts down until it takes taps (interstitials), then a cross.
    GameObject& close = Rect("AdClose", screen.transform(), kTopRight, {-100.0f, -100.0f}, {120.0f, 120.0f});
    // This face is the part that takes the taps; Refresh turns its raycastTarget on when closing
    // is allowed.
    closeFace_ = &Fill(close, Sprite::Circle(), {1.0f, 1.0f, 1.0f, 0.92f});
    // Captures no pointer: CloseNow looks the overlay up again and does nothing if no ad is
    // showing.
    close.AddComponent<Button>().onClick.push_back([] { CloseNow(); });
    GameObject& ring = Rect("AdCloseRing", close.transform(), kCentre, {0, 0}, {120.0f, 120.0f});
    closeRing_ = &Fill(ring, Sprite::Circle(), request_.creative.accent);
    closeRing_->fillMethod = FillMethod::Radial360;
    closeRing_->fillOrigin = FillOrigin::Top;
    // A white disc of 96 on the accent disc of 120 leaves a rim 12 wide, which is the visible
    // countdown ring.
    Fill(Rect("AdCloseInner", ring.transform(), kCentre, {0, 0}, {96.0f, 96.0f}), Sprite::Circle(), kWhite);
    // A child of the ring, so the number disappears together with it.
    closeCount_ = &Label(Stretch("AdCloseCount", ring.transform()), "", 50, request_.creative.ink);
    closeIcon_ = &Fill(Rect("AdCloseIcon", close.transform(), kCentre, {0, 0}, {52.0f, 52.0f}),
                       Sprite::Icon(Icons::Close), request_.creative.ink);
    // Sets the first state now, so the ad doesn't wait for an Update to show its count or timer.
    Refresh();
}

void AdOverlay::BuildInterstitial(GameObject& screen) {
    const AdCreative& c = request_.creative;
    GameObject& card = Rect("AdCard", screen.transform(), kCentre, {0.0f, -20.0f}, {900.0f, 1460.0f});
    Fill(card, Sprite::RoundedRect(56.0f), kCard, true);
    const Vector2 posterSize{840.0f, 900.0f};
    // The offset places the poster's centre: -30 - 450 = -480, so its top edge lies 30 below the
    // card's top and its bottom edge at -930, just above the title.
    GameObject& poster =
        Rect("AdPoster", card.transform(), kTop, {0.0f, -30.0f - posterSize.y * 0.5f}, posterSize);
    poster_ = BuildPoster(poster, c, posterSize);
    Badge(poster.transform(), kTopLeft, kLeftMiddle, {20.0f, -50.0f}, 52.0f, request_.words.mark);

    Text& title = Label(Rect("AdTitle", card.transform(), kTop, {0.0f, -1015.0f}, {800.0f, 120.0f}), c.title,
                        80, c.ink);
    title.bestFit = true;
    title.wrap = false;
    Text& tagline = Label(Rect("AdTagline", card.transform(), kTop, {0.0f, -1110.0f}, {800.0f, 80.0f}),
                          c.tagline, 44, Mix(c.ink, kCard, 0.3f), FontFace::Regular);
    tagline.bestFit = true;
    // A request whose link can be opened gets a button; otherwise a plain sponsored line takes the
    // same place.
    if (request_.linkOpens) {
        GameObject& open = Rect("AdOpen", card.transform(), kTop, {0.0f, -1290.0f}, {560.0f, 150.0f});
        Fill(open, Sprite::Circle(), c.accent, true);
        Text& play = Label(Stretch("label", open.transform(), 20.0f), request_.words.playFree, 56, kWhite);
        play.wrap = false;
        play.bestFit = true;
        // Looks the overlay up at the tap instead of keeping a pointer. The ad stays up after the
        // page is opened, so it still has to be closed.
        open.AddComponent<Button>().onClick.push_back([] {
            AdOverlay* o = Live();
            if (!o || !o->showing_) return;
            Application::OpenURL(o->request_.creative.link);
            if (o->request_.onClicked) o->request_.onClicked();
        });
    } else {
        Label(Rect("AdSponsor", card.transform(), kTop, {0.0f, -1290.0f}, {800.0f, 70.0f}),
              request_.words.sponsored, 40, Mix(c.ink, kCard, 0.55f), FontFace::Regular);
    }
}

void AdOverlay::BuildClip(GameObject& screen) {
    const AdCreative& c = request_.creative;
    GameObject& frame = Rect("AdClip", screen.transform(), kCentre, {0, 0}, kClipFrame);
    // The road runs between the progress bar and the title.
    poster_ = BuildPoster(frame, c, kClipFrame, -0.36f, 0.2f);

    Text& title = Label(Rect("AdTitle", frame.transform(), kTop, {0.0f, -340.0f}, {960.0f, 150.0f}), c.title,
                        104, kWhite);
    title.bestFit = true;
    title.wrap = false;
    Shadowed(title);
    Text& tagline = Label(Rect("AdTagline", frame.transform(), kTop, {0.0f, -455.0f}, {960.0f, 80.0f}),
                          c.tagline, 50, {1.0f, 1.0f, 1.0f, 0.92f}, FontFace::Regular);
    tagline.bestFit = true;
    Shadowed(tagline);

    // The timer is as wide as its longest words need, from the screen's left edge.
    constexpr float kTimerFont = 42.0f, kTimerPad = 34.0f;
    TTF_Font* font = Fonts::Get(FontFace::Bold, static_cast<int>(kTimerFont));
    // Measured with 88 as a sample two-digit count, and against the earned message, so one width
    // serves the whole clip and the box doesn't change as seconds fall.
    const int words = std::max(Fonts::MeasureWidth(font, SecondsLeftText(request_.words.rewardIn, 88)),
                               Fonts::MeasureWidth(font, request_.words.rewardEarned));
    // Text 400 wide gives 400 + 68 = 468; text 300 wide would give 368 and is raised to 380. Words
    // too long for 760 are left to bestFit.
    const float width = std::clamp(static_cast<float>(words) + 2.0f * kTimerPad, 380.0f, 760.0f);
    GameObject& timer = Rect("AdTimer", screen.transform(), kTopLeft, {60.0f, -100.0f}, {width, 96.0f});
    // With the pivot at the left, a wider box grows to the right and its left edge stays at 60.
    timer.GetComponent<RectTransform>()->pivot = kLeftMiddle;
    Fill(timer, Sprite::Circle(), {0.05f, 0.04f, 0.09f, 0.55f});
    remaining_ = &Label(Stretch("label", timer.transform(), 16.0f), "", kTimerFont, kWhite);
    remaining_->wrap = false;
    remaining_->bestFit = true;
    Badge(screen.transform(), kTopLeft, kLeftMiddle, {64.0f, -205.0f}, 48.0f, request_.words.mark);

    GameObject& track = Rect("AdProgressTrack", screen.transform(), kBottom, {0.0f, 130.0f}, {900.0f, 26.0f});
    Fill(track, Sprite::Circle(), {1.0f, 1.0f, 1.0f, 0.3f});
    progress_ = &Fill(Stretch("AdProgress", track.transform()), Sprite::Circle(), kWhite);
    progress_->fillMethod = FillMethod::Horizontal;
    progress_->fillOrigin = FillOrigin::Left;
    progress_->fillAmount = 0.0f;
}

void AdOverlay::Refresh() {
    const bool clip = request_.format == AdFormat::RewardedVideo;
    // A clip may be closed at any time (skipped); an interstitial after its delay.
    const bool closable = clip || shown_ >= kCloseDelaySeconds;
    if (closeFace_) closeFace_->raycastTarget = closable;
    if (closeIcon_) closeIcon_->gameObject().SetActive(closable);
    if (closeRing_) {
        closeRing_->gameObject().SetActive(!closable);
        // Empties as the delay passes: after 0.75 of 1.5 seconds the ring is half full.
        closeRing_->fillAmount = std::clamp(1.0f - shown_ / kCloseDelaySeconds, 0.0f, 1.0f);
    }
    if (closeCount_ && !closable) {
        // Rounded up, so it reads 2 at the start, 1 from half a second on, and never 0 while the
        // control is still asleep.
        const std::string count = std::to_string(static_cast<int>(std::ceil(kCloseDelaySeconds - shown_)));
        if (closeCount_->text != count) closeCount_->text = count;
    }
    if (!clip) return;
    const float length = std::max(request_.videoSeconds, 0.0f);
    // A clip without length counts as fully played, which also avoids dividing by zero.
    if (progress_) progress_->fillAmount = length > 0.0f ? std::clamp(shown_ / length, 0.0f, 1.0f) : 1.0f;
    if (remaining_) {
        // With 5 seconds and 2.3 shown, 2.7 rounds up to 3. The small subtraction keeps a rounding
        // remainder such as 2.00001 from reading as 3.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, length - shown_) - 1e-4f));
        const AdWords& words = request_.words;
        if (finished_) {
            if (remaining_->text != words.rewardEarned) remaining_->text = words.rewardEarned;
        } else if (left != shownSecondsLeft_) {
            // Rewritten only when the second changes.
            shownSecondsLeft_ = left;
            remaining_->text = SecondsLeftText(words.rewardIn, left);
        }
    }
}

void AdOverlay::Update() {
    if (!showing_) return;
    // Unscaled time is needed here, as Present has set the time scale to 0.
    shown_ += Time::unscaledDeltaTime();
    const bool clip = request_.format == AdFormat::RewardedVideo;
    // Set before Refresh so the earned message appears in the same frame. It stays set until the
    // next Present.
    if (clip && !finished_ && shown_ >= request_.videoSeconds) finished_ = true;
    AdArt::Animate(poster_, shown_);
    Refresh();
    // A clip of 5 seconds closes itself at 6. The return matters: onClosed may have presented a
    // new ad, which the key check below must not close.
    if (clip && finished_ && shown_ >= request_.videoSeconds + kEndCardSeconds) {
        Close();
        return;
    }
    // The Back key is the close control, once that takes taps.
    if (Input::RawKeyDown(KeyCode::Escape) && (clip || shown_ >= kCloseDelaySeconds)) Close();
}

void AdOverlay::OnDestroy() {
    // Close clears showing_, so after a normal close nothing is restored a second time. On this
    // path onClosed is not called.
    if (!showing_) return;
    // Destroyed while up (the process is shutting down): give the game back what was taken.
    showing_ = false;
    Time::SetTimeScale(timeScaleBefore_);
    AudioListener::SetPaused(soundPausedBefore_);
    Input::ReleaseCapture();
    UiEvents::SetModalRoot(nullptr);
}
