#include "economy/SocialFollowPopup.h"

#include "ads/AdsHub.h"
#include "economy/AdsLink.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "sound/GameAudio.h"

namespace {
// These strings become part of stored keys. Changing one, odd spelling included, would cut it off
// from the existing record, and that network could pay again.
const char* Name(SocialFollowPopup::SocialButton network) {
    using N = SocialFollowPopup::SocialButton;
    switch (network) {
    case N::None:
        return "None";
    case N::FbLike:
        return "FbLike";
    case N::InstaFollow:
        return "InstaFollow";
    case N::YouTubeSubscribe:
        return "YouTubeSubscribe";
    case N::TwiiterFollow:
        return "TwiiterFollow";
    }
    return "None";
}

// Keeps None, and any number outside 1-4 cast to the enum, from being paid or recorded.
bool IsNetwork(SocialFollowPopup::SocialButton network) {
    const int v = static_cast<int>(network);
    return v >= 1 && v <= 4;
}

void Play(SoundId sound) {
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(sound);
}
} // namespace

SocialFollowPopup* SocialFollowPopup::Get() {
    if (!instance_) instance_ = FindObjectOfType<SocialFollowPopup>(true);
    return instance_;
}

void SocialFollowPopup::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::string SocialFollowPopup::RewardKey(SocialButton network) {
    return std::string(Name(network)) + "_SocailSuccess";
}

// Only the presence of the key counts; the stored "True" is not read here.
bool SocialFollowPopup::Paid(SocialButton network) {
    return Prefs::HasKey(RewardKey(network));
}

GameObject* SocialFollowPopup::ButtonOf(SocialButton network) const {
    switch (network) {
    case SocialButton::FbLike:
        return facebookButton;
    case SocialButton::InstaFollow:
        return instagramButton;
    case SocialButton::YouTubeSubscribe:
        return youTubeButton;
    case SocialButton::TwiiterFollow:
        return twitterButton;
    case SocialButton::None:
        break;
    }
    return nullptr;
}

void SocialFollowPopup::OpenPage(SocialButton network) {
    const AdsHub* hub = AdsHub::Get();
    if (!hub) return;
    const std::string* url = nullptr;
    switch (network) {
    case SocialButton::FbLike:
        url = &hub->facebookUrl;
        break;
    case SocialButton::InstaFollow:
        url = &hub->instagramUrl;
        break;
    case SocialButton::YouTubeSubscribe:
        url = &hub->youTubeUrl;
        break;
    case SocialButton::TwiiterFollow:
        url = &hub->twitterUrl;
        break;
    case SocialButton::None:
        return;
    }
    if (url->empty()) {
        Log::Warning(std::string("No page address is set for ") + Name(network));
        return;
    }
    // Only http and https addresses are handed to the platform (Application::OpenURL refuses others).
    Application::OpenURL(*url);
}

void SocialFollowPopup::Press(SocialButton network) {
    if (AdsHub::Get()) {
        OpenPage(network);
        StartSequence(GiveReward(network));
    }
    Play(SoundId::SoundClick);
}

Sequence SocialFollowPopup::GiveReward(SocialButton network) {
    co_await WaitSeconds{kRewardDelay};
    if (!IsNetwork(network) || Paid(network)) co_return;
    const AdsHub* hub = AdsHub::Get();
    {
        Prefs::Batch batch; // the gems and the network's mark
        AdsLink::SetCoins(hub ? hub->socialReward : 0, true);
        Prefs::SetString(RewardKey(network), "True");
    }
    if (GameObject* b = ButtonOf(network)) b->SetActive(false);
}

// Only switches buttons off; a button whose network has no record keeps the state it had.
void SocialFollowPopup::CheckButtons() {
    for (SocialButton n : {SocialButton::InstaFollow, SocialButton::YouTubeSubscribe, SocialButton::FbLike,
                           SocialButton::TwiiterFollow})
        if (Paid(n))
            if (GameObject* b = ButtonOf(n)) b->SetActive(false);
}

void SocialFollowPopup::TweenIn() {
    Play(SoundId::SoundRotate);
    const tween::TweenArgs pop{.time = 0.5f, .easetype = tween::EaseType::easeOutBack};
    if (backgroundBox) {
        // Set to zero before the tween starts, so the box grows from nothing on each opening and
        // not from the scale the last one left.
        backgroundBox->transform().SetLocalScale(Vec3::zero);
        tween::ScaleTo(*backgroundBox, {backgroundScale.x, backgroundScale.y, 1.0f}, pop);
    }
    float delay = 0.25f;
    for (GameObject* b : {youTubeButton, twitterButton, instagramButton, facebookButton}) {
        if (b && b->activeInHierarchy()) {
            b->transform().SetLocalScale(Vec3::zero);
            tween::TweenArgs args = pop;
            args.delay = delay;
            tween::ScaleTo(*b, Vec3::one, args);
        }
        // The step is taken for missing or hidden buttons too, so each button keeps its own time:
        // YouTube 0.25 s, Twitter 0.5 s, Instagram 0.75 s, Facebook 1 s.
        delay += 0.25f;
    }
}
