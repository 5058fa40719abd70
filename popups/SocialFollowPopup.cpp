#include "popups/SocialFollowPopup.h"

#include "ads/AdsHub.h"
#include "effects/PopupEntrance.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "popups/AdsLink.h"
#include "popups/PopupsHub.h"
#include "promotion/StorePages.h"
#include "screens/UiKit.h"
#include "sound/GameAudio.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kFacebook = 0xF09A, kInstagram = 0xF16D, kYouTube = 0xF16A, kTwitter = 0xF099,
                   kThumbsUp = 0xF164;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/SocialMedia_Popup/Bg_Box/Title", "social_title"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_FBLike/BtnAct_FbLike/label", "like_button"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_InstaFollow/BtnAct_Insta/label", "instagram_button"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_YouTubeSub/BtnAct_YouTube/label", "subscribe_button"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_TwitterFollow/BtnAct_Twitter/label", "twitter_button"},
};

// The card's height with all four buttons, the first button's centre below its top and the step
// from one button to the next.
constexpr float kBoxHeight = 1200.0f, kFirstButton = 640.0f, kButtonStep = 152.0f;

void Play(SoundId sound) {
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(sound);
}

// One follow button: the holder (scene object of the network's button) takes the fly-in's scale,
// the pill inside it the press feedback.
GameObject& FollowButton(GameObject& card, const char* control, const char* holder, float y, char32_t icon,
                         const std::string& text, Color face, std::function<void()> action) {
    GameObject& h = Rect(holder, card.transform(), kCentre, {0, y}, {720, 136});
    GameObject& pill =
        PillButton(control, h.transform(), {0, 0}, {720, 136}, text, face, kWhite, std::move(action), icon);
    PillLabel(pill).wrap = false; // one line: it fits by its wording
    return h;
}
} // namespace

SocialFollowPopup& SocialFollowPopup::Build(Transform& layer) {
    GameObject& popup = FullScreen("SocialMedia_Popup", layer);
    AddImage(popup, Sprite::White(), kDim, true);
    SocialFollowPopup& social = popup.AddComponent<SocialFollowPopup>();
    social.view = &popup;
    GameObject& box = Card("Bg_Box", popup.transform(), {860, kBoxHeight});
    Badge(box, -190, kThumbsUp, Rgb(88, 128, 226));
    CardTitle(box, -370, "FOLLOW US");
    const StorePages* pages = StorePages::Current();
    Text& offer = CardText(box, -462, "");
    if (pages && pages->socialPages.followReward > 0)
        Localized(offer, "social_text", {{"{gems}", std::to_string(pages->socialPages.followReward)}});
    auto act = [&social](void (SocialFollowPopup::*press)()) {
        return [&social, press] { (social.*press)(); };
    };
    social.facebookButton = &FollowButton(box, "BtnAct_FbLike", "Btn_FBLike", -40, kFacebook, "LIKE",
                                          Rgb(59, 89, 152), act(&SocialFollowPopup::BtnActFbLike));
    social.instagramButton =
        &FollowButton(box, "BtnAct_Insta", "Btn_InstaFollow", -192, kInstagram, "FOLLOW ON INSTAGRAM",
                      Rgb(214, 41, 118), act(&SocialFollowPopup::BtnActInsta));
    social.youTubeButton = &FollowButton(box, "BtnAct_YouTube", "Btn_YouTubeSub", -344, kYouTube, "SUBSCRIBE",
                                         Rgb(226, 35, 26), act(&SocialFollowPopup::BtnActYouTube));
    social.twitterButton =
        &FollowButton(box, "BtnAct_Twitter", "Btn_TwitterFollow", -496, kTwitter, "FOLLOW ON TWITTER",
                      Rgb(29, 155, 240), act(&SocialFollowPopup::BtnActTwitter));
    CloseButton("Close_SocialPopup", box, PopupsHub::ButtonAction("Close_SocialPopup"));
    social.backgroundBox = &box;
    social.backgroundScale = {1.0f, 1.0f};
    popup.SetActive(false);
    return social;
}

SocialFollowPopup* SocialFollowPopup::Current() {
    if (!current_) current_ = FindObjectOfType<SocialFollowPopup>(true);
    return current_;
}

void SocialFollowPopup::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void SocialFollowPopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["SocialPopup_Open"] = [this] { Show(); };
    table["Close_SocialPopup"] = [this] { Hide(); };
}

std::span<const HomePopup::TextTag> SocialFollowPopup::TextTags() const {
    return kTexts;
}

GameObject* SocialFollowPopup::ButtonOf(Network network) const {
    switch (network) {
    case Network::FbLike:
        return facebookButton;
    case Network::InstaFollow:
        return instagramButton;
    case Network::YouTubeSubscribe:
        return youTubeButton;
    case Network::TwitterFollow:
        return twitterButton;
    case Network::None:
        break;
    }
    return nullptr;
}

void SocialFollowPopup::OpenPage(Network network) {
    const StorePages* store = StorePages::Current();
    if (!store) return;
    const SocialPages& pages = store->socialPages;
    const std::string* url = nullptr;
    switch (network) {
    case Network::FbLike:
        url = &pages.facebookUrl;
        break;
    case Network::InstaFollow:
        url = &pages.instagramUrl;
        break;
    case Network::YouTubeSubscribe:
        url = &pages.youTubeUrl;
        break;
    case Network::TwitterFollow:
        url = &pages.twitterUrl;
        break;
    case Network::None:
        return;
    }
    if (url->empty()) {
        Log::Warning(std::string("No page address is set for ") + FollowRewards::Name(network));
        return;
    }
    // Only http and https addresses are handed to the platform (Application::OpenURL refuses others).
    Application::OpenURL(*url);
}

void SocialFollowPopup::Press(Network network) {
    if (AdsHub::Current()) {
        OpenPage(network);
        StartSequence(GiveReward(network));
    }
    Play(SoundId::SoundClick);
}

Sequence SocialFollowPopup::GiveReward(Network network) {
    co_await WaitSeconds{kRewardDelay};
    if (!FollowRewards::IsNetwork(network) || FollowRewards::Paid(network)) co_return;
    const StorePages* store = StorePages::Current();
    {
        Prefs::Batch batch; // the gems and the network's mark
        AdsLink::SetCoins(store ? store->socialPages.followReward : 0, true);
        Prefs::SetString(FollowRewards::RewardKey(network), "True");
    }
    if (GameObject* b = ButtonOf(network)) b->SetActive(false);
    CloseUp();
}

void SocialFollowPopup::CheckButtons() {
    for (Network n :
         {Network::InstaFollow, Network::YouTubeSubscribe, Network::FbLike, Network::TwitterFollow})
        if (FollowRewards::Paid(n))
            if (GameObject* b = ButtonOf(n)) b->SetActive(false);
    CloseUp();
}

void SocialFollowPopup::CloseUp() {
    int shown = 0;
    for (GameObject* b : {facebookButton, instagramButton, youTubeButton, twitterButton})
        if (b && b->activeSelf()) ++shown;
    const float height = kBoxHeight - kButtonStep * static_cast<float>(4 - shown);
    if (RectTransform* box = backgroundBox ? backgroundBox->GetComponent<RectTransform>() : nullptr)
        box->sizeDelta.y = height;
    // The buttons are placed from the card's centre: the first one stays as far below the top.
    float y = height * 0.5f - kFirstButton;
    for (GameObject* b : {facebookButton, instagramButton, youTubeButton, twitterButton}) {
        if (!b || !b->activeSelf()) continue;
        if (RectTransform* rt = b->GetComponent<RectTransform>()) rt->anchoredPosition.y = y;
        y -= kButtonStep;
    }
}

void SocialFollowPopup::TweenIn() {
    Play(SoundId::SoundRotate);
    PopupEntrance::MarkPlaying(1.5f); // the last button lands 1.0 s + 0.5 s on
    const tween::TweenArgs pop{.time = 0.5f, .easetype = tween::EaseType::easeOutBack};
    if (backgroundBox) {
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
        delay += 0.25f;
    }
}

// The first network still on offer (the close control once every one has paid).
HomePopup::KeyControls SocialFollowPopup::Keys() const {
    return {{"BtnAct_FbLike", "BtnAct_Insta", "BtnAct_YouTube", "BtnAct_Twitter", "Close_SocialPopup"},
            {"Close_SocialPopup"}};
}
