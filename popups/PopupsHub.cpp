#include "popups/PopupsHub.h"

#include <string>

#include "economy/GemWallet.h"
#include "gameplay/BallRunner.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "popups/DailyBonusPanel.h"
#include "popups/DoubleBonusPopup.h"
#include "popups/HelpPopup.h"
#include "popups/MenuPopup.h"
#include "popups/WelcomePopup.h"
#include "screens/HomeScreen.h"
#include "sound/GameAudio.h"

namespace {
void AddGems(int gems) {
    if (GemWallet* wallet = GemWallet::Current()) wallet->AddGems(gems);
}
} // namespace

void PopupsHub::Awake() {
    current_ = this;
    buttons_["Play_Click"] = [this] { PressPlay(); };
    buttons_["TapToPlay"] = [] {
        if (HomeScreen* home = HomeScreen::Current()) home->StartPlayGame();
    };
    if (dailyBonus) dailyBonus->SetEnabled(false);
}

bool PopupsHub::DailyBonusPageIdle() const {
    return dailyBonus && dailyBonus->enabled() && !dailyBonus->openThis;
}

void PopupsHub::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void PopupsHub::Add(HomePopup& popup) {
    popups_.push_back(&popup);
    popup.AddButtons(buttons_, *this);
    popup.AttachKeys();
}

std::function<void()> PopupsHub::ButtonAction(const char* buttonName) {
    return [buttonName] {
        if (PopupsHub* hub = Current()) hub->PressButton(buttonName);
    };
}

void PopupsHub::Start() {
    if (!Prefs::HasKey(welcomeKey)) Prefs::SetString(welcomeKey, "On");
    welcomeFlag = Prefs::GetString(welcomeKey);
    if (welcomeFlag == "On") {
        if (welcome) welcome->Show();
        return;
    }
    const bool revived = BallRunner::cameFromRevive;
    // A day is offered on the home screen only: a revived run, or one that starts at once, would
    // have it pop up over the road (or, hidden, use up a day unseen). It waits for the next visit.
    if (!revived) Invoke(&PopupsHub::SwitchOnDailyBonus, 0.0f);
    // The check has not run yet: the flag still holds its value from the scene's building.
    if (dailyBonus && dailyBonus->openThis) {
        if (!revived) dailyBonus->Show();
    } else {
        isDoneBonus = true;
        if (!revived && menu) menu->Show();
    }
}

void PopupsHub::SwitchOnDailyBonus() {
    if (!dailyBonus) return;
    if (GameState::GetState() != GameState::State::Home) {
        Log::Debug("The daily bonus waits for the home screen");
        return;
    }
    dailyBonus->SetEnabled(true);
}

void PopupsHub::PressButton(const std::string& name) {
    if (const auto action = buttons_.find(name); action != buttons_.end()) action->second();
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundClick);
}

void PopupsHub::PressPlay() {
    if (dailyBonus && dailyBonus->enabled()) {
        Log::Debug("daily bonus script is ON");
        if (!dailyBonus->openThis) {
            Log::Debug("daily bonus::false");
            isDoneBonus = true;
            GameState::SetState(GameState::State::Home);
        }
    }
    if (tapText) tapText->raycastTarget = false;
}

void PopupsHub::ClaimWelcomeBonus() {
    if (welcome) welcome->Hide();
    if (doubleBonus) doubleBonus->Show();
    // Once per install: a second press before the popup went pays nothing more.
    if (welcomeFlag != "On") return;
    welcomeFlag = "Off";
    Prefs::Batch batch; // the flag and the gems
    Prefs::SetString(welcomeKey, "Off");
    AddGems(kWelcomeGems);
}

void PopupsHub::ClaimDoubleBonus() {
    // Every "watched" report of a video would pay again: only the one that closes the offer does.
    if (!doubleBonus || !doubleBonus->IsShown()) {
        Log::Debug("The welcome bonus is not on offer; nothing is doubled");
        return;
    }
    doubleBonus->Hide();
    if (menu) menu->Show();
    isDoneBonus = true;
    if (help) help->Show();
    AddGems(kWelcomeGems);
}

std::vector<std::string> PopupsHub::OpenPopups() const {
    std::vector<std::string> open;
    for (const HomePopup* p : popups_)
        if (p->IsOpen()) open.push_back(p->view->name);
    return open;
}
