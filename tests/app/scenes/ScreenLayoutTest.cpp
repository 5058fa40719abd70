#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/AutoPlayer.h"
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
    // Frames with the built-in player at the controls, so a run rolls on without dying.
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            AutoPlayer::Step();
            Frame();
        }
    }
    void Look(const std::string& where, bool withControls = true) {
        Play(1.6);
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
        for (const auto& o : World::Get().objects())
            if (HomePopup* p = o->destroyed() ? nullptr : o->GetComponent<HomePopup>())
                if (p->view && p->view->name != "Menu_Popup" &&
                    std::find(popups.begin(), popups.end(), p) == popups.end())
                    popups.push_back(p);
        return popups;
    }
    void LookAtEveryPopup(const std::string& at) {
        const std::vector<HomePopup*> popups = ScenePopups();
        ASSERT_GE(popups.size(), 10u) << at;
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
            if (open.empty())
                popup->Show();
            else
                hub.PressButton(open);
            Look(at + " " + name);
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
        for (const Prompt& p : {Prompt{canvas.ratePopup, &UiRoot::OpenRatePopup, &UiRoot::CloseRatePopup},
                                Prompt{canvas.sharePopup, &UiRoot::OpenSharePopup, &UiRoot::CloseSharePopup},
                                Prompt{canvas.quitPrompt, &UiRoot::OpenQuitPrompt, &UiRoot::CloseQuitPrompt}}) {
            if (!p.view) continue;
            (canvas.*p.open)();
            Look(at + " " + p.view->name);
            (canvas.*p.close)();
            Frames(2);
        }
    }
    void LookAtARun(const std::string& at) {
        PopupsHub::Current()->PressButton("TapToPlay");
        Play(0.5);
        ASSERT_EQ(GameState::GetState(), GameState::State::Ingame) << at;
        Look(at + " HudScreen");
        UiRoot& canvas = *UiRoot::Current();
        canvas.OpenReviveOffer();
        Look(at + " RevivePopUp");
        canvas.reviveOffer->SetActive(false);
        canvas.countdown->SetActive(true);
        Look(at + " CountingObj", false);
        canvas.countdown->SetActive(false);
        StepFrame(kFrameStep, [] { Input::KeyDown(KeyCode::Escape); });
        Frames(1);
        Look(at + " PauseScreen");
        canvas.pauseScreen->UnPause();
        Play(1.0);
        canvas.DeclineRevive();
        Play(3.0);
        Look(at + " GameOverScreen");
        canvas.gameOverScreen->HomeButton();
        Play(1.5);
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
            const std::string at = std::string(language) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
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
