#include "economy/PopupsHub.h"

#include <string>

#include "ads/AdsHub.h"
#include "economy/DailyBonusPanel.h"
#include "economy/EngagementHooks.h"
#include "economy/GemWallet.h"
#include "effects/PopupEntrance.h"
#include "gameplay/BallRunner.h"
#include "gameplay/GameHooks.h"
#include "gameplay/GameState.h"
#include "gameplay/Records.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/HomeScreen.h"
#include "screens/ScreenHooks.h"
#include "sound/GameAudio.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(PopupsHub::ResetStatics);
    return true;
}();

void AddGems(int gems) {
    // The wallet publishes itself in its Start and withdraws in OnDestroy; outside that span the
    // call does nothing.
    if (GemWallet* wallet = GemWallet::Instance) wallet->AddGems(gems);
}
} // namespace

void PopupsHub::Awake() {
    (void)kRegistered;
    Instance = this;
    // Keeps the panel from making its check until SwitchOnDailyBonus enables it, since a check may
    // advance the day counter.
    if (dailyBonus) dailyBonus->SetEnabled(false);
    // The hooks look up Instance at each call instead of capturing this, so they never hold a
    // pointer to a destroyed hub.
    GameHooks::isDoneBonus = [] { return Instance && Instance->isDoneBonus; };
    ScreenHooks::dailyBonusPageIdle = [] {
        return Instance && Instance->dailyBonus && Instance->dailyBonus->enabled() &&
               !Instance->dailyBonus->openThis;
    };
    ScreenHooks::setDoneBonus = [] {
        if (Instance) Instance->isDoneBonus = true;
    };
    ScreenHooks::showShareScorePopup = [] {
        if (Instance) Instance->ShowShareScorePopup();
    };
    AdsHub::onDailyBonusDoubled = [] {
        if (Instance) Instance->ClaimDoubleBonus();
    };
}

void PopupsHub::OnDestroy() {
    // When a newer hub has already taken over Instance, the old one must not clear the hooks that
    // now serve the new one.
    if (Instance != this) return;
    ResetStatics();
}

void PopupsHub::ResetStatics() {
    Instance = nullptr;
    GameHooks::isDoneBonus = {};
    ScreenHooks::dailyBonusPageIdle = {};
    ScreenHooks::setDoneBonus = {};
    ScreenHooks::showShareScorePopup = {};
    AdsHub::onDailyBonusDoubled = {};
}

void PopupsHub::Start() {
    // Seeds a fresh store with "On", so the first start takes the welcome branch below.
    if (!Prefs::HasKey(welcomeKey)) Prefs::SetString(welcomeKey, "On");
    welcomeFlag = Prefs::GetString(welcomeKey);
    if (welcomeFlag == "On") {
        Show(welcomePopup);
        // The daily bonus is not scheduled in this load, and isDoneBonus stays false until the
        // welcome path is finished.
        return;
    }
    const bool revived = BallRunner::cameFromRevive;
    // A day is offered on the home screen only: a revived run, or one that starts at once, would
    // have it pop up over the road (or, hidden, use up a day unseen). It waits for the next visit.
    if (!revived) Invoke(&PopupsHub::SwitchOnDailyBonus, 0.0f);
    // The check has not run yet: the flag still holds its value from the scene's building.
    if (dailyBonus && dailyBonus->openThis) {
        if (!revived) Show(dailyBonusPopup);
    } else {
        // Set for a revived run as well, so that steering is not held back there; only the menu is
        // left out.
        isDoneBonus = true;
        if (!revived) Show(menuPopup);
    }
}

void PopupsHub::SwitchOnDailyBonus() {
    if (!dailyBonus) return;
    // Tested when the delayed call runs, not in Start, because the state may have left Home in
    // between.
    if (GameState::GetState() != GameState::State::Home) {
        Log::Info("The daily bonus waits for the home screen");
        return;
    }
    dailyBonus->SetEnabled(true);
}

void PopupsHub::Show(GameObject* popup) {
    if (!popup) return;
    // A popup with an entrance is handed over to TweenIn and is not activated here.
    if (PopupEntrance* entrance = popup->GetComponent<PopupEntrance>())
        entrance->TweenIn();
    else
        popup->SetActive(true);
}

void PopupsHub::Hide(GameObject* popup) {
    if (popup) popup->SetActive(false);
}

void PopupsHub::OnBtnClick(const std::string& name) {
    if (name == "Btn_WellCome_Claim") {
        // The popup change and the payment both happen in the delayed call, not at the press.
        Invoke(&PopupsHub::ClaimWelcomeBonus, 0.3f);
    } else if (name == "Yes_Double_Claim") {
        // The control also asks the ads hub for the video; its success doubles.
    } else if (name == "No_Double_Claim") {
        // Declining pays nothing more, but it ends the welcome path just as doubling does:
        // isDoneBonus is set and the help popup follows.
        Hide(doubleBonusPopup);
        isDoneBonus = true;
        Show(helpPopup);
    } else if (name == "Play_Click") {
        // An enabled panel without an offer means that no day is due, so nothing has to be waited
        // for and the game goes to Home. With a day on offer, isDoneBonus is left to the claim.
        if (dailyBonus && dailyBonus->enabled()) {
            Log::Info("daily bonus script is ON");
            if (!dailyBonus->openThis) {
                Log::Info("daily bonus::false");
                isDoneBonus = true;
                GameState::SetState(GameState::State::Home);
            }
        }
        if (tapText) tapText->raycastTarget = false;
    } else if (name == "Help_Close") {
        GameState::SetState(GameState::State::Home);
        Hide(helpPopup);
    } else if (name == "TapToPlay") {
        if (HomeScreen* home = HomeScreen::Instance) home->StartPlayGame();
    } else if (name == "ShareClick") {
        EngagementHooks::ShareGame();
    } else if (name == "RateClick") {
        EngagementHooks::OpenDeveloperPage();
    } else if (name == "Close_SharePopup") {
        Hide(sharePopup);
    } else if (name == "Close_RatePopup") {
        Hide(ratePopup);
    } else if (name == "RatePopup_Open") {
        CallRateSharePopUps(1);
    } else if (name == "SharePopup_Open") {
        CallRateSharePopUps(0);
    } else if (name == "PromoCode_Open") {
        Show(promoCodePopup);
    } else if (name == "PromoCode_Close") {
        Hide(promoCodePopup);
    } else if (name == "SocialPopup_Open") {
        Show(socialPopup);
    } else if (name == "Close_SocialPopup") {
        Hide(socialPopup);
    } else if (name == "Theme_Open") {
        // The scale is set before Show, so that it cannot overwrite what an entrance started there
        // does.
        if (themePopup) themePopup->transform().SetLocalScale(Vec3::one);
        Show(themePopup);
        Hide(homeUi);
    } else if (name == "Theme_Close") {
        Hide(themePopup);
        // Activated directly rather than through Show, so no entrance is looked up for the home
        // screen.
        if (homeUi) homeUi->SetActive(true);
    } else if (name == "BestScore_ShareBtn") {
        const int best = Records::GetBest();
        Log::Info("share best score:: " + std::to_string(best));
        // Without an ads hub the press leaves just the log line and the click sound.
        if (AdsHub::Get()) EngagementHooks::ShareScore(best);
    } else if (name == "BestScorePopup_Close") {
        Hide(bestScorePopup);
    }
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundClick);
}

void PopupsHub::ClaimWelcomeBonus() {
    Hide(welcomePopup);
    Show(doubleBonusPopup);
    // Once per install: a second press before the popup went pays nothing more.
    if (welcomeFlag != "On") return;
    welcomeFlag = "Off";
    Prefs::Batch batch; // the flag and the gems
    Prefs::SetString(welcomeKey, "Off");
    AddGems(kWelcomeGems);
}

void PopupsHub::ClaimDoubleBonus() {
    // Every "watched" report of a video would pay again: only the one that closes the offer does.
    if (!doubleBonusPopup || !doubleBonusPopup->activeSelf()) {
        Log::Info("The welcome bonus is not on offer; nothing is doubled");
        return;
    }
    // Hiding makes activeSelf false, which is what turns away the next report. With the 10 gems of
    // the welcome claim, the 10 below make 20 in all.
    Hide(doubleBonusPopup);
    Show(menuPopup);
    isDoneBonus = true;
    Show(helpPopup);
    AddGems(kWelcomeGems);
}

void PopupsHub::CallRateSharePopUps(int which) {
    // An unknown number and a popup that is not set both end as null and return on the next line.
    GameObject* popup = which == 1 ? ratePopup : which == 0 ? sharePopup : nullptr;
    if (!popup) return;
    popup->SetActive(true);
    if (popup->transform().childCount() == 0) return;
    // The first child is scaled from zero to full size, while the popup object around it keeps its
    // own scale. A popup without children simply appears.
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    card.transform().SetLocalScale(Vec3::zero);
    tween::ScaleTo(card, Vec3::one, {.time = 0.75f, .easetype = tween::EaseType::linear});
}

void PopupsHub::ShowShareScorePopup() {
    // The text is filled in on each call, so the popup shows the current record.
    if (bestScoreText) bestScoreText->text = std::to_string(Records::GetBest());
    Show(bestScorePopup);
}

// Asks for activeInHierarchy, so a popup that is active itself but lies under a hidden parent is
// not listed.
std::vector<std::string> PopupsHub::OpenPopups() const {
    std::vector<std::string> open;
    // The menu lies on the home screen, under every modal popup; those follow in the order the
    // layer draws them.
    for (GameObject* p : {menuPopup, dailyBonusPopup, welcomePopup, doubleBonusPopup, helpPopup, socialPopup,
                          ratePopup, sharePopup, promoCodePopup, themePopup, bestScorePopup})
        if (p && p->activeInHierarchy()) open.push_back(p->name);
    return open;
}
