#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/BallRunner.h"
#include "gameplay/GameState.h"
#include "platform/ads/AdBannerStrip.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "popups/HomePopup.h"
#include "popups/PopupsHub.h"
#include "screens/GameOverScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"
#include "services/Localization.h"
#include "tests/promotion/EngagementTestSupport.h"
#include "tests/support/LayoutAudit.h"

namespace {
struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{540, 960}, {390, 844}, {360, 640}, {1280, 720}, {1920, 1080}};
const char* const kLanguages[] = {"EN", "DE", "RU"};

// The real game from a fresh start-up, with a banner up, visited screen by screen and popup by
// popup at every size and in every language the layout is checked in.
class ScreenLayout : public EngagementTest {
  protected:
    void SetUp() override {
        tween::Install();
        EngagementTest::SetUp();
        ASSERT_TRUE(StartUntilMenu());
        Seconds(1.0);
    }
    void TearDown() override {
        Screen::SetSafeInsets({});
        EngagementTest::TearDown();
    }
    // A banner of no real network, so none of theirs takes it down on its own.
    static constexpr int kBannerNetwork = 3;
    static void ShowBanner() {
        AdCreative creative;
        creative.title = "Another Game";
        creative.tagline = "Tap to try it";
        creative.link = "https://games.veldrano.example/another";
        AdWords words;
        AdBannerStrip::Show(kBannerNetwork, creative, words, false, [] {});
    }
    // Looks at the screen as it is now under the name where, once its entrances have played.
    void Look(const std::string& where, bool withControls = true, double settle = 1.6) {
        Frames(static_cast<int>(settle * 60.0 + 0.5));
        LayoutRules rules;
        // The smallest text is judged at the reference phone, where a canvas unit is half a pixel.
        if (Screen::width() == 540 && Screen::height() == 960) {
            rules.minTextPixels = 14;
            rules.minTextShare = 0.75f;
        }
        const int controls = LayoutAudit::Check(where, rules, faults);
        if (withControls && controls == 0) faults.push_back(where + ": no control on screen");
        ++looked;
    }
    // Every popup of the scene, each opened alone over the home screen: whatever popups the scene
    // holds, then the canvas's prompts.
    static std::vector<HomePopup*> ScenePopups() {
        std::vector<HomePopup*> popups;
        for (const auto& o : World::Get().objects()) {
            if (o->destroyed()) continue;
            for (const auto& c : o->components()) // a layer may hold several popups' behaviours
                if (auto* p = dynamic_cast<HomePopup*>(c.get()))
                    if (p->view && p->view->name != "Menu_Popup" &&
                        std::find(popups.begin(), popups.end(), p) == popups.end())
                        popups.push_back(p);
        }
        return popups;
    }
    void LookAtEveryPopup(const std::string& at) {
        const std::vector<HomePopup*> popups = ScenePopups();
        ASSERT_GE(popups.size(), 11u) << at;
        PopupsHub& hub = *PopupsHub::Current();
        for (HomePopup* popup : popups) {
            // As a player opens and closes it: through its opening and closing buttons, when it has them.
            ButtonTable table;
            popup->AddButtons(table, hub);
            std::string open, close;
            for (const auto& [name, action] : table) {
                if (name.ends_with("_Open")) open = name;
                if (name.find("Close") != std::string::npos) close = name;
            }
            const std::string name = popup->view->name;
            if (!open.empty()) hub.PressButton(open);
            if (!popup->IsShown()) popup->Show(); // one its button would not open now (a bonus taken)
            // One with a closing button shows at least that; the daily bonus, claimed today, may show none.
            Look(at + " " + name, !close.empty());
            EXPECT_TRUE(popup->IsOpen()) << at << " " << name;
            if (close.empty())
                popup->Hide();
            else
                hub.PressButton(close);
            Frames(2);
        }
        UiRoot& canvas = *UiRoot::Current();
        struct Prompt {
            GameObject* view;
            void (UiRoot::*open)();
            void (UiRoot::*close)();
        };
        for (const Prompt& p :
             {Prompt{canvas.ratePopup, &UiRoot::OpenRatePopup, &UiRoot::CloseRatePopup},
              Prompt{canvas.sharePopup, &UiRoot::OpenSharePopup, &UiRoot::CloseSharePopup},
              Prompt{canvas.quitPrompt, &UiRoot::OpenQuitPrompt, &UiRoot::CloseQuitPrompt}}) {
            if (!p.view) continue;
            (canvas.*p.open)();
            Look(at + " " + p.view->name);
            (canvas.*p.close)();
            Frames(2);
        }
    }
    // A run as it goes: the HUD, the pause screen, the countdown, then the first miss's revive
    // offer and, declined, the game over.
    void LookAtARun(const std::string& at) {
        PopupsHub::Current()->PressButton("TapToPlay");
        Frames(20);
        ASSERT_EQ(GameState::GetState(), GameState::State::Ingame) << at;
        Look(at + " HudScreen", true, 0.1);
        ASSERT_TRUE(UiEvents::ClickByName("Pause")) << at;
        Frames(40); // the press feedback, then the fader
        ASSERT_EQ(GameState::GetState(), GameState::State::Pause) << at;
        Look(at + " PauseScreen", true, 0.5);
        UiRoot& canvas = *UiRoot::Current();
        canvas.pauseScreen->UnPause();
        Frames(40);
        canvas.countdown->SetActive(true);
        Look(at + " CountingObj", false, 0.1);
        canvas.countdown->SetActive(false);
        // No taps: the ball misses a corner soon, and its first miss of a game offers the revive.
        BallRunner::reviveOffered = 0;
        for (int i = 0; i < 60 * 30 && !canvas.reviveOffer->activeSelf(); ++i)
            Frame();
        ASSERT_TRUE(canvas.reviveOffer->activeSelf()) << at;
        Look(at + " RevivePopUp", true, 0.8);
        canvas.DeclineRevive();
        Frames(180);
        ASSERT_EQ(GameState::GetState(), GameState::State::GameOver) << at;
        Look(at + " GameOverScreen");
        canvas.gameOverScreen->HomeButton();
        Frames(90);
    }

    std::vector<std::string> faults;
    int looked = 0;
};

// No active control overlaps the banner, another control of its layer or the insets, and at the
// reference phone no text is drawn under 14 px or shrunk to fit below three quarters of its size.
TEST_F(ScreenLayout, NoControlCollidesAtAnySizeInAnyLanguage) {
    for (const char* language : kLanguages) {
        AdBannerStrip::Hide(kBannerNetwork); // the switch shows the networks' own banners again
        Localization::Instance().SetLanguage(language);
        ShowBanner();
        for (const Size& s : kSizes) {
            Screen::Set(s.w, s.h);
            Frames(2);
            const std::string at =
                std::string(language) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
            ASSERT_TRUE(AdBannerStrip::Visible()) << at;
            Look(at + " HomeScreen");
            LookAtEveryPopup(at);
            LookAtARun(at);
        }
    }
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
    std::printf("[ layout ] %d screens and popups checked (%zu sizes x %zu languages)\n", looked,
                std::size(kSizes), std::size(kLanguages));
}

// A phone's notch and home indicator move the corner controls and the HUD inside the safe area.
TEST_F(ScreenLayout, NotchAndHomeIndicatorKeepTheCornerControlsClear) {
    Screen::Set(1170, 2532, 3.0f);
    Screen::SetSafeInsets({0, 141, 0, 102});
    Frames(2);
    Look("notched HomeScreen");
    LookAtARun("notched");
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}
} // namespace
