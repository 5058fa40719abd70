#include "tests/gameplay/GameSceneFixture.h"

#include <functional>
#include <set>
#include <string>

#include "effects/ButtonPress.h"
#include "platform/app/Application.h"
#include "platform/services/Toast.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiEvents.h"
#include "popups/AdsLink.h"
#include "popups/BestScorePopup.h"
#include "popups/PopupsHub.h"
#include "popups/PromoCodeField.h"
#include "popups/ThemePanel.h"
#include "popups/UpdatePrompt.h"
#include "screens/KeyShortcut.h"
#include "screens/RewardVideoControl.h"
#include "screens/UiRoot.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/Wallet.h"

namespace {
// The game scene driven by keys alone: Enter (a key tap, as Space and a gamepad's A are) and
// Escape (Back, as a gamepad's B is).
class PopupKeys : public GameScene {
  protected:
    void SetUp() override {
        tween::Install();
        UiEvents::Install();
        BallRunner::cameFromRevive = false;
        Application::ClearQuitRequest();
        GameScene::SetUp();
        AdsLink::callRewardVideoOverride = [this](int kind) { videos.push_back(kind); };
        AdsLink::videoReadyOverride = [this] { return videoReady; };
        Frames(3);
    }
    void TearDown() override {
        GameScene::TearDown();
        Application::ClearQuitRequest();
    }

    static void Enter() {
        StepFrame(kFrameStep, [] {
            Input::KeyDown(KeyCode::Return);
            Input::KeyTapDown(Input::mousePosition());
        });
        StepFrame(kFrameStep, [] {
            Input::KeyUp(KeyCode::Return);
            Input::KeyTapUp(Input::mousePosition());
        });
    }
    static void Escape() {
        StepFrame(kFrameStep, [] { Input::KeyDown(KeyCode::Escape); });
        StepFrame(kFrameStep, [] { Input::KeyUp(KeyCode::Escape); });
    }
    static bool Shown(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    static std::set<std::string> Open() {
        const auto names = PopupsHub::Current()->OpenPopups();
        return {names.begin(), names.end()};
    }
    static bool Pressing(const std::string& control) {
        GameObject* o = GameObject::Find(control);
        ButtonPress* press = o ? o->GetComponent<ButtonPress>() : nullptr;
        return press && press->running;
    }
    std::vector<int> videos;
    bool videoReady = true;
};

class FreshInstall : public PopupKeys {
  protected:
    void PrepareStore() override {}
};

// Welcome, double, help and the play control, by keys alone: Enter takes the gift, Escape declines
// the doubling, Enter closes the help and Enter plays; the menu stays reachable after the decline.
TEST_F(FreshInstall, KeysAloneTakeAFreshInstallToARollingBall) {
    ASSERT_EQ(Open(), (std::set<std::string>{"WelcomeBonus_Popup"}));
    Enter();
    Frames(30); // the claim comes 0.3 s after the press
    EXPECT_EQ(StoredGems(), 10);
    ASSERT_EQ(Open(), (std::set<std::string>{"DoubleBonus_Popup"}));
    Escape();
    Frames(12);
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup", "Help_Popup"}));
    EXPECT_TRUE(videos.empty());
    Enter();
    Frames(12);
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup"}));
    EXPECT_EQ(GameState::GetState(), GameState::State::Home);
    EXPECT_FALSE(Shown("QuitPopUp"));
    Enter();
    Frames(12);
    EXPECT_EQ(GameState::GetState(), GameState::State::Ingame);
    EXPECT_TRUE(Reg().followCamera->allow);
}

TEST_F(FreshInstall, EscapeOnTheWelcomeTakesTheGiftAndEnterOnTheDoubleAsksForTheVideo) {
    Escape();
    Frames(30);
    EXPECT_EQ(StoredGems(), 10);
    ASSERT_TRUE(Shown("DoubleBonus_Popup"));
    Enter();
    Frames(12);
    EXPECT_EQ(videos, std::vector<int>{AdsLink::kDailyBonusDoubleVideo});
}

// With no video ready the watch control looks unavailable, and a press says so at once instead
// of asking for nothing.
TEST_F(FreshInstall, WatchWithNoVideoReadyLooksUnavailableAndAPressExplains) {
    PopupsHub::Current()->PressButton("Btn_WellCome_Claim");
    Frames(30);
    videoReady = false;
    Frames(1);
    GameObject& watch = *GameObject::Find("Yes_Double_Claim");
    EXPECT_EQ(watch.GetComponent<Image>()->color, RewardVideoControl::kUnavailableFace);
    Enter();
    Frames(12); // 0.2 s
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(Toast::Showing(), "No video available right now");
    EXPECT_TRUE(Shown("DoubleBonus_Popup"));
    videoReady = true;
    Frames(1);
    EXPECT_NE(watch.GetComponent<Image>()->color, RewardVideoControl::kUnavailableFace);
    ASSERT_TRUE(UiEvents::ClickByName("Yes_Double_Claim"));
    Frames(12);
    EXPECT_EQ(videos, std::vector<int>{AdsLink::kDailyBonusDoubleVideo});
}

// Every popup and prompt of the home screen, opened over it: Enter presses its main control,
// Escape its close control; the quit question never opens behind one.
TEST_F(PopupKeys, EveryPopupAnswersEnterWithItsMainControlAndEscapeWithItsClose) {
    struct Row {
        const char* popup;
        std::function<void()> open;
        const char* main; // pressed by Enter
    };
    auto press = [](const char* button) { return [button] { PopupsHub::Current()->PressButton(button); }; };
    const Row rows[] = {
        {"SocialMedia_Popup", press("SocialPopup_Open"), "BtnAct_FbLike"},
        {"Rate_Popup", press("RatePopup_Open"), "Call_RateGame"},
        {"Share_Popup", press("SharePopup_Open"), "ShareClick"},
        {"PromoCode_Popup", press("PromoCode_Open"), "Check_PromocodeSubmit"},
        {"ThemeSelection_Popup", press("Theme_Open"), "Theme_Close"},
        {"BestScore_Popup", [] { PopupsHub::Current()->bestScore->ShowBest(); }, "BestScore_ShareBtn"},
        {"Update_Popup", [] { UpdatePrompt::Current()->view->SetActive(true); }, "Open_Game"},
        {"RatePopUp", [] { UiRoot::Current()->OpenRatePopup(); }, "BtnAct_Rate"},
        {"SharePopUp", [] { UiRoot::Current()->OpenSharePopup(); }, "BtnAct_Share"},
        {"QuitPopUp", [] { UiRoot::Current()->OpenQuitPrompt(); }, "QuitYes"},
        {"Settings_Popup", press("Settings_Open"), "Settings_Done"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.popup);
        row.open();
        Frames(60);
        ASSERT_TRUE(Shown(row.popup));
        Escape();
        Frames(12);
        EXPECT_FALSE(Shown(row.popup));
        EXPECT_FALSE(Shown("QuitPopUp"));
        EXPECT_TRUE(Shown("HomeScreen"));

        row.open();
        Frames(60);
        Enter();
        EXPECT_TRUE(Pressing(row.main));
        EXPECT_EQ(GameState::GetState(), GameState::State::Home) << "the play control under it";
        Frames(30);
        // Whatever the main control did, Escape leaves the home screen with nothing over it.
        if (Shown(row.popup)) Escape();
        Frames(12);
        EXPECT_FALSE(Shown(row.popup));
        Application::ClearQuitRequest();
    }
}

TEST_F(PopupKeys, BackClosesTheTopmostLayerFirstAndOnlyThenAsksQuit) {
    PopupsHub::Current()->PressButton("SocialPopup_Open");
    Frames(30);
    PopupsHub::Current()->bestScore->ShowBest(); // a new best comes up over it
    Frames(30);
    ASSERT_EQ(KeyShortcut::TopLayer()->gameObject().name, "BestScore_Popup");
    Escape();
    Frames(12);
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup", "SocialMedia_Popup"}));
    Escape();
    Frames(12);
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup"}));
    EXPECT_FALSE(Shown("QuitPopUp"));
    Escape();
    Frames(40);
    EXPECT_TRUE(Shown("QuitPopUp"));
    // A popup that comes up over the question is closed before it.
    PopupsHub::Current()->bestScore->ShowBest();
    Frames(30);
    Escape();
    Frames(12);
    EXPECT_FALSE(Shown("BestScore_Popup"));
    EXPECT_TRUE(Shown("QuitPopUp"));
    Escape();
    Frames(12);
    EXPECT_FALSE(Shown("QuitPopUp"));
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(PopupKeys, EnterInThePromoCodeFieldRedeemsWhatWasTyped) {
    std::vector<std::string> codes;
    PopupsHub::Current()->PressButton("PromoCode_Open");
    Frames(30);
    PromoCodeField::Current()->redeem = [&codes](const std::string& code) { codes.push_back(code); };
    InputField& field = *PromoCodeField::Current()->input;
    field.ActivateInputField();
    field.SetText("RollOn");
    StepFrame(kFrameStep, [] { Input::KeyDown(KeyCode::Return); }); // no key tap while typing
    StepFrame(kFrameStep, [] { Input::KeyUp(KeyCode::Return); });
    Frames(12);
    EXPECT_EQ(codes, std::vector<std::string>{"RollOn"});
}

// A theme the wallet cannot pay looks unaffordable and a press says how many gems are missing;
// the selected theme's control looks like no buy button.
TEST_F(PopupKeys, AnUnaffordableThemeLooksItAndAPressSaysHowManyGemsAreMissing) {
    SetWalletBalance(15);
    PopupsHub::Current()->PressButton("Theme_Open");
    Frames(60);
    ThemePanel& panel = *ThemePanel::Current();
    const int price = ThemeShop::Price(1);
    ASSERT_GT(price, 15);
    Image& buy = *panel.buyButtons[1]->GetComponent<Image>();
    EXPECT_EQ(buy.color, panel.unaffordableLook.color);
    ASSERT_TRUE(UiEvents::ClickByName("Check_Purchase_Theme_2"));
    Frames(12);
    EXPECT_EQ(Toast::Showing(), std::to_string(price - 15) + " more gems needed");
    EXPECT_FALSE(ThemeShop::Owns(1));

    SetWalletBalance(price);
    panel.CheckCurrentThemes();
    EXPECT_EQ(buy.color, panel.affordableLook.color);
    const Color selected = panel.selectButtons[0]->GetComponent<Image>()->color;
    EXPECT_NE(selected, panel.affordableLook.color);
    EXPECT_NE(selected, panel.unaffordableLook.color);
    EXPECT_NE(selected, panel.ownedLook.color);
}
} // namespace
