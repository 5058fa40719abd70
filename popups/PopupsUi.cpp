#include "popups/PopupsUi.h"

#include <string>

#include "ads/AdsHub.h"
#include "popups/PopupTexts.h"
#include "screens/UiKit.h"
#include "popups/AdsLink.h"
#include "popups/DailyBonusPanel.h"
#include "popups/EngagementHooks.h"
#include "economy/GemWallet.h"
#include "popups/PopupsHub.h"
#include "popups/RateSharePrompts.h"
#include "popups/SocialFollowPopup.h"
#include "popups/ThemePanel.h"
#include "effects/ButtonPress.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/HomeScreen.h"
#include "screens/UiRoot.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kGift = 0xF06B, kFilm = 0xF008, kStar = 0xF005, kShare = 0xF1E0, kHand = 0xF0A6,
                   kRoad = 0xF018, kFacebook = 0xF09A, kInstagram = 0xF16D, kYouTube = 0xF16A,
                   kTwitter = 0xF099, kThumbsUp = 0xF164, kTicket = 0xF145;
constexpr Color kGold = Rgb(255, 190, 60);

std::function<void()> Dispatch(const char* buttonName) {
    return [buttonName] {
        if (PopupsHub* hub = PopupsHub::Instance) hub->OnBtnClick(buttonName);
    };
}

// A row of a big number after a gem: "+10".
void GemRow(GameObject& card, float y, const std::string& amount) {
    GameObject& row = Rect("Reward", card.transform(), kTop, {0, y}, {500, 130});
    Image& gem = Icon(row, kGem, 90, GameLook::gemColor);
    gem.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-110, 0};
    Text& t = AddText(Rect("amount", row.transform(), kCentre, {75, 0}, {240, 130}), amount, 100, kInk);
    t.alignment = TextAnchor::MiddleLeft;
}

GameObject& BuildWelcome(Transform& layer) {
    Popup p = MakePopup("WelcomeBonus_Popup", layer, {860, 960});
    Badge(p.card, -190, kGift, kAccent);
    CardTitle(p.card, -375, "WELCOME!");
    CardText(p.card, -470, "A gift to start your journey");
    GemRow(p.card, -600, "+10");
    PillButton("Btn_WellCome_Claim", p.card.transform(), {0, -345}, {560, 150}, "CLAIM", kAccent, kWhite,
               Dispatch("Btn_WellCome_Claim"));
    return p.root;
}

GameObject& BuildDoubleBonus(Transform& layer) {
    Popup p = MakePopup("DoubleBonus_Popup", layer, {860, 1000});
    Badge(p.card, -190, kFilm, kAccent);
    CardTitle(p.card, -375, "DOUBLE IT?");
    CardText(p.card, -490, "Watch a short video for 10 more gems");
    GameObject& yes = PillButton(
        "Yes_Double_Claim", p.card.transform(), {0, -170}, {600, 150}, "WATCH", kAccent, kWhite,
        [] { AdsLink::CallRewardVideo(AdsLink::kDailyBonusDoubleVideo); }, kFilm);
    yes.GetComponent<ButtonPress>()->onClick.push_back(Dispatch("Yes_Double_Claim"));
    PillButton("No_Double_Claim", p.card.transform(), {0, -350}, {600, 120}, "NO THANKS", kQuietFace, kInk,
               Dispatch("No_Double_Claim"));
    return p.root;
}

void HelpRow(GameObject& card, const char* name, float y, char32_t icon, const std::string& text) {
    GameObject& row = Rect(name, card.transform(), kTop, {0, y}, {780, 160});
    GameObject& disc = Rect("Disc", row.transform(), kLeft, {75, 0}, {130, 130});
    AddImage(disc, Sprite::Circle(), Rgb(255, 236, 228));
    Icon(disc, icon, 64, kAccent);
    Text& t = AddText(Rect("Text", row.transform(), kCentre, {85, 0}, {580, 160}), text, 42, kInk,
                      FontFace::Regular);
    t.alignment = TextAnchor::MiddleLeft;
}

GameObject& BuildHelp(Transform& layer) {
    Popup p = MakePopup("Help_Popup", layer, {900, 1120});
    CardTitle(p.card, -130, "HOW TO PLAY");
    HelpRow(p.card, "Step1", -300, kHand, "Tap anywhere to flip the arrow at the next corner");
    HelpRow(p.card, "Step2", -480, kRoad, "Point it where the road really turns, or the ball rolls off");
    HelpRow(p.card, "Step3", -660, kGem, "Roll over gems to collect them, then spend them on themes");
    PillButton("Help_Close", p.card.transform(), {0, -420}, {560, 140}, "GOT IT", kAccent, kWhite,
               Dispatch("Help_Close"));
    return p.root;
}

GameObject& BuildBestScore(Transform& layer, Text*& scoreText) {
    Popup p = MakePopup("BestScore_Popup", layer, {860, 900});
    Badge(p.card, -190, kTrophy, kGold);
    CardTitle(p.card, -370, "NEW BEST!");
    scoreText =
        &Label("BestScore_Text", p.card.transform(), kTop, {0, -530}, {700, 200}, "0", 170, kInk, false);
    PillButton("BestScore_ShareBtn", p.card.transform(), {0, -320}, {560, 140}, "SHARE", kAccent, kWhite,
               Dispatch("BestScore_ShareBtn"), kShare);
    CloseButton("BestScorePopup_Close", p.card, Dispatch("BestScorePopup_Close"));
    return p.root;
}

// The hub's own rate and share popups, opened from the menu: their cards grow in linearly.
GameObject& BuildRatePopup(Transform& layer) {
    Popup p = MakePopup("Rate_Popup", layer, {860, 940}, false);
    p.card.transform().SetLocalScale(Vec3::zero);
    Badge(p.card, -190, kStar, kGold);
    CardTitle(p.card, -370, "LIKE VELDRANO?");
    CardText(p.card, -480, "Rate it in the store, or find more games by its makers");
    PillButton(
        "Call_RateGame", p.card.transform(), {0, -180}, {600, 140}, "RATE", kAccent, kWhite,
        [] { EngagementHooks::RateGame(); }, kStar);
    PillButton("RateClick", p.card.transform(), {0, -350}, {600, 120}, "MORE GAMES", kQuietFace, kInk,
               Dispatch("RateClick"));
    CloseButton("Close_RatePopup", p.card, Dispatch("Close_RatePopup"));
    return p.root;
}

GameObject& BuildSharePopup(Transform& layer) {
    Popup p = MakePopup("Share_Popup", layer, {860, 820}, false);
    p.card.transform().SetLocalScale(Vec3::zero);
    Badge(p.card, -190, kShare, kAccent);
    CardTitle(p.card, -370, "TELL A FRIEND");
    CardText(p.card, -480, "Share VELDRANO and see who rolls the furthest");
    PillButton("ShareClick", p.card.transform(), {0, -260}, {600, 140}, "SHARE", kAccent, kWhite,
               Dispatch("ShareClick"), kShare);
    CloseButton("Close_SharePopup", p.card, Dispatch("Close_SharePopup"));
    return p.root;
}

// The promo code's popup; the menu puts its field on the card.
GameObject& BuildPromoCodePopup(Transform& layer) {
    Popup p = MakePopup("PromoCode_Popup", layer, {860, 860});
    Badge(p.card, -190, kTicket, kAccent);
    CardTitle(p.card, -370, "PROMO CODE");
    CloseButton("PromoCode_Close", p.card, Dispatch("PromoCode_Close"));
    return p.root;
}

// One follow button: the holder (scene object of the network's button) takes the fly-in's scale,
// the pill inside it the press feedback.
GameObject& FollowButton(GameObject& card, const char* control, const char* holder, float y, char32_t icon,
                         const std::string& text, Color face, std::function<void()> action) {
    GameObject& h = Rect(holder, card.transform(), kCentre, {0, y}, {640, 136});
    PillButton(control, h.transform(), {0, 0}, {640, 136}, text, face, kWhite, std::move(action), icon);
    return h;
}

GameObject& BuildSocial(Transform& layer) {
    GameObject& popup = FullScreen("SocialMedia_Popup", layer);
    AddImage(popup, Sprite::White(), kDim, true);
    SocialFollowPopup& social = popup.AddComponent<SocialFollowPopup>();
    GameObject& box = Card("Bg_Box", popup.transform(), {860, 1160});
    Badge(box, -190, kThumbsUp, Rgb(88, 128, 226));
    CardTitle(box, -370, "FOLLOW US");
    const AdsHub* ads = AdsHub::Get();
    Text& offer = CardText(box, -462, "");
    if (ads && ads->socialReward > 0)
        Localized(offer, "social_text", {{"{gems}", std::to_string(ads->socialReward)}});
    auto act = [&social](void (SocialFollowPopup::*press)()) {
        return [&social, press] { (social.*press)(); };
    };
    social.facebookButton = &FollowButton(box, "BtnAct_FbLike", "Btn_FBLike", -40, kFacebook, "LIKE",
                                          Rgb(59, 89, 152), act(&SocialFollowPopup::BtnActFbLike));
    social.instagramButton = &FollowButton(box, "BtnAct_Insta", "Btn_InstaFollow", -192, kInstagram, "FOLLOW",
                                           Rgb(214, 41, 118), act(&SocialFollowPopup::BtnActInsta));
    social.youTubeButton = &FollowButton(box, "BtnAct_YouTube", "Btn_YouTubeSub", -344, kYouTube, "SUBSCRIBE",
                                         Rgb(226, 35, 26), act(&SocialFollowPopup::BtnActYouTube));
    social.twitterButton = &FollowButton(box, "BtnAct_Twitter", "Btn_TwitterFollow", -496, kTwitter, "FOLLOW",
                                         Rgb(29, 155, 240), act(&SocialFollowPopup::BtnActTwitter));
    CloseButton("Close_SocialPopup", box, Dispatch("Close_SocialPopup"));
    social.backgroundBox = &box;
    social.backgroundScale = {1.0f, 1.0f};
    popup.SetActive(false);
    return popup;
}

// The buttons and message of one of the UI root's prompts; its card is the popup's first child.
Text* FillPrompt(GameObject* popup, const std::string& message, const char* action, const std::string& label,
                 char32_t icon, const char* close, std::function<void()> onAction,
                 std::function<void()> onClose) {
    if (!popup || popup->transform().childCount() == 0) return nullptr;
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    Text& text = CardText(card, -290, message);
    PillButton(action, card.transform(), {0, -170}, {560, 140}, label, kAccent, kWhite, std::move(onAction),
               icon);
    CloseButton(close, card, std::move(onClose));
    return &text;
}
} // namespace

void BuildPopupsUi(Transform& root, UiRoot& canvas, GemWallet& wallet) {
    GameObject& layer = FullScreen("Popups", root);
    PopupsHub& hub = layer.AddComponent<PopupsHub>();
    layer.AddComponent<ThemePanel>();
    RateSharePrompts& prompts = layer.AddComponent<RateSharePrompts>();
    Transform& t = layer.transform();

    hub.dailyBonusPopup = &PopupsUi::BuildDailyBonus(t, layer);
    hub.dailyBonus = layer.GetComponent<DailyBonusPanel>();
    hub.welcomePopup = &BuildWelcome(t);
    hub.doubleBonusPopup = &BuildDoubleBonus(t);
    hub.helpPopup = &BuildHelp(t);
    hub.socialPopup = &BuildSocial(t);
    hub.ratePopup = &BuildRatePopup(t);
    hub.sharePopup = &BuildSharePopup(t);
    hub.promoCodePopup = &BuildPromoCodePopup(t);
    hub.themePopup = &PopupsUi::BuildThemePanel(t, layer, wallet);
    hub.bestScorePopup = &BuildBestScore(t, hub.bestScoreText);
    if (HomeScreen* home = canvas.homeScreen) {
        Transform& screen = home->gameObject().transform();
        hub.homeUi = &home->gameObject();
        hub.menuPopup = &PopupsUi::BuildMenu(screen, *hub.promoCodePopup);
        if (Transform* tap = screen.Find("Play_Click"))
            hub.tapText = tap->gameObject().GetComponent<Graphic>();
    }

    prompts.rateText = FillPrompt(
        canvas.ratePopup, "A rating in the store helps VELDRANO roll on", "BtnAct_Rate", "RATE", kStar,
        "Rate_out",
        [] {
            if (RateSharePrompts* p = RateSharePrompts::Get()) p->BtnActRate();
        },
        [] {
            if (RateSharePrompts* p = RateSharePrompts::Get()) p->RateOut();
        });
    prompts.shareText = FillPrompt(
        canvas.sharePopup, "Share VELDRANO with your friends", "BtnAct_Share", "SHARE", kShare, "Share_Out",
        [] {
            if (RateSharePrompts* p = RateSharePrompts::Get()) p->BtnActShare();
        },
        [] {
            if (RateSharePrompts* p = RateSharePrompts::Get()) p->ShareOut();
        });
    AttachPopupTexts(root.gameObject());
}
