#include "tests/gameplay/GameSceneFixture.h"

#include <string>

#include "economy/GemWallet.h"
#include "economy/ThemeApplier.h"
#include "economy/ThemeShop.h"
#include "gameplay/AmbientParticles.h"
#include "gameplay/WorldEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "popups/PopupsHub.h"
#include "popups/ThemePanel.h"
#include "tests/support/Wallet.h"

namespace {
// The game scene with the theme panel open, driven through its controls.
class Themes : public GameScene {
  protected:
    // Tweens and UI events are installed before the base set-up runs, and three frames pass before
    // a test body looks at anything.
    void SetUp() override {
        tween::Install();
        UiEvents::Install();
        GameScene::SetUp();
        Frames(3);
    }
    // storeSetup runs last, so a value it writes replaces one that StoreBonusesTaken stored under
    // the same key.
    void PrepareStore() override {
        StoreBonusesTaken();
        storeSetup();
    }
    // Does nothing by default. A derived fixture must assign it before calling Themes::SetUp, or
    // its values come too late for the scene.
    std::function<void()> storeSetup = [] {};

    static ThemePanel& Panel() { return *ThemePanel::Current(); }
    static ThemeApplier& Applier() { return *ThemeApplier::Current(); }
    static void SetBalance(int gems) { SetWalletBalance(gems); }
    static void Press(const std::string& control) {
        if (!GameObject::Find("ThemeSelection_Popup")) PopupsHub::Current()->PressButton("Theme_Open");
        Frames(2);
        ASSERT_TRUE(UiEvents::ClickByName(control)) << control;
        Frames(12);
    }
    static void Buy(int theme) { Press("Check_Purchase_Theme_" + std::to_string(theme + 1)); }
    static void Select(int theme) { Press("Select_Theme_" + std::to_string(theme)); }
    static std::string Ownership() { return Prefs::GetString("100000000", "(absent)"); }
    static GameObject& SelectButton(int theme) { return *Panel().selectButtons[static_cast<size_t>(theme)]; }
    static std::string SelectText(int theme) {
        return SelectButton(theme).GetComponentInChildren<Text>(true)->text;
    }
    static Color Background() { return Camera::main()->backgroundColor; }
    static int RunningEffect() {
        int running = -1;
        for (int e = 0; e < ThemeApplier::kEffectCount; ++e)
            if (Applier().effects[static_cast<size_t>(e)]->gameObject().activeInHierarchy()) {
                EXPECT_EQ(running, -1) << "two effects run";
                running = e;
            }
        return running;
    }
};

TEST_F(Themes, FreshInstallOwnsThemeZeroAndWearsIt) {
    EXPECT_EQ(Prefs::GetString("100000000", "(absent)"), "100000000");
    EXPECT_FALSE(Prefs::HasKey("_sUnlockedThemesA")); // read, never written
    EXPECT_EQ(SelectText(0), "Selected");
    EXPECT_EQ(SelectButton(0).GetComponent<Image>()->color, Panel().selectedLook.color);
    EXPECT_TRUE(SelectButton(0).activeSelf());
    EXPECT_FALSE(Panel().buyButtons[0]->activeSelf());
    for (int i = 1; i < ThemePanel::kThemeCount; ++i) {
        EXPECT_TRUE(Panel().buyButtons[static_cast<size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(SelectButton(i).activeSelf()) << i;
        EXPECT_EQ(Panel().priceLabels[static_cast<size_t>(i)]->text, std::to_string(ThemeShop::Price(i)));
        EXPECT_GT(ThemeShop::Price(i), ThemeShop::Price(i - 1)) << "prices rise";
    }
    EXPECT_EQ(Background(), Applier().colors[0]);
    EXPECT_EQ(RunningEffect(), 0);
}

TEST_F(Themes, BuyingWithExactlyThePriceOwnsTheThemeWithoutWearingIt) {
    const int price = ThemeShop::Price(3);
    SetBalance(price);
    Buy(3);
    EXPECT_EQ(StoredGems(), 0);
    EXPECT_EQ(Ownership(), "100100000");
    EXPECT_EQ(Prefs::GetInt("cur_Unlock"), 4);
    EXPECT_TRUE(SelectButton(3).activeSelf());
    EXPECT_FALSE(Panel().buyButtons[3]->activeSelf());
    EXPECT_EQ(SelectText(3), "Select");
    EXPECT_EQ(SelectButton(3).GetComponent<Image>()->color, Panel().ownedLook.color);
    EXPECT_EQ(ThemeApplier::themeNumber, 0);
    EXPECT_EQ(Background(), Applier().colors[0]);
}

TEST_F(Themes, OneGemShortBuysNothingButRemembersTheAttempt) {
    const int price = ThemeShop::Price(3);
    SetBalance(price - 1);
    Buy(3);
    EXPECT_EQ(StoredGems(), price - 1);
    EXPECT_EQ(Ownership(), "100000000");
    EXPECT_EQ(Prefs::GetInt("cur_Unlock"), 4);
    EXPECT_TRUE(Panel().buyButtons[3]->activeSelf());
}

// An edited store whose key name for the ownership names another record.
class ThemesKeyNamedByAnEdit : public Themes {
  protected:
    void PrepareStore() override {
        Themes::PrepareStore();
        Prefs::SetString("_sUnlockedThemesA", "TotalGems");
    }
};

TEST_F(ThemesKeyNamedByAnEdit, APurchaseKeepsTheOwnershipUnderItsOwnKeyAndTheGemsAsANumber) {
    const int price = ThemeShop::Price(3);
    SetBalance(price + 5);
    Buy(3);
    EXPECT_EQ(Prefs::GetInt("TotalGems", -1), 5);
    EXPECT_EQ(Ownership(), "100100000");
    EXPECT_TRUE(SelectButton(3).activeSelf());
}

TEST_F(Themes, SelectingAThemeRecoloursTheFieldAndSwitchesItsAmbientEffect) {
    Prefs::SetString("100000000", "111111111");
    const int effectOf[ThemePanel::kThemeCount] = {0, 0, 0, 0, 1, 0, 2, 2, 0};
    for (int theme : {4, 5, 6, 7, 8, 1, 2, 3, 0}) {
        Select(theme);
        const auto i = static_cast<size_t>(theme);
        EXPECT_EQ(Prefs::GetInt("SelectedthemePref"), theme);
        EXPECT_EQ(SelectText(theme), "Selected") << theme;
        EXPECT_EQ(RunningEffect(), effectOf[theme]) << theme;
        EXPECT_EQ(Applier().effects[static_cast<size_t>(effectOf[theme])]->tint(), Applier().effectTints[i]);
        EXPECT_EQ(Background(), Applier().colors[i]) << theme;
        EXPECT_EQ(Applier().arrowMaterial->color(), Applier().arrowColors[i]) << theme;
        EXPECT_EQ(Applier().sharedMaterial->GetColor("_TopColor"),
                  Applier().themeMaterials[i]->GetColor("_TopColor"));
        // Everything that sinks, made before the change or after it, fades into the new colour.
        int fogging = 0;
        for (MeshRenderer* r : MeshRenderer::All()) {
            const Color fog = r->sharedMaterial()->GetColor(ShaderProperty::FogColor);
            if (fog.w == 0.0f) continue;
            ++fogging;
            EXPECT_EQ(fog, Applier().colors[i]) << theme << " " << r->gameObject().Path();
        }
        EXPECT_GT(fogging, 5);
        int blocks = 0;
        for (const auto& o : World::Get().objects())
            if (const Block* b = o->GetComponent<Block>(); b && b->mat) {
                ++blocks;
                EXPECT_EQ(b->mat->GetColor(ShaderProperty::FogColor), Applier().colors[i]) << theme;
            }
        EXPECT_GT(blocks, 0);
        EXPECT_EQ(WorldEvents::fogColor(), Applier().colors[i]);
    }
}

// Numbers outside 0 to 8 are accepted too: both 9 and -1 give effect 2.
TEST(ThemeEffects, EachThemeNumberHasItsEffect) {
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 0},
                               {6, 2}, {7, 2}, {8, 0}, {9, 2}, {-1, 2}};
    for (const auto& e : expected)
        EXPECT_EQ(ThemeApplier::EffectFor(e[0]), e[1]) << e[0];
}

// Starts with theme 6 selected in the store and, by default, owned: "100000100" has a '1' at index
// 6.
class StoredTheme : public Themes {
  protected:
    void SetUp() override {
        // The lambda reads ownership when it runs, not when it is assigned, so a derived fixture
        // can still change the string before calling this SetUp.
        storeSetup = [this] {
            Prefs::SetString("100000000", ownership);
            Prefs::SetInt("SelectedthemePref", 6);
        };
        Themes::SetUp();
    }
    std::string ownership = "100000100";
};

TEST_F(StoredTheme, IsWornFromTheFirstFrameOfTheFirstSceneAndAfterEveryRebuild) {
    EXPECT_EQ(Background(), Applier().colors[6]);
    EXPECT_EQ(RunningEffect(), 2);
    // No control is clicked after the reload, so the look can only come from the stored selection.
    // Applier and Panel read Instance afresh on each call and therefore reach the rebuilt objects.
    World::Get().LoadSceneNow("Game");
    Frames(1);
    EXPECT_EQ(Background(), Applier().colors[6]);
    EXPECT_EQ(SelectText(6), "Selected");
}

class UnownedStoredTheme : public StoredTheme {
  protected:
    void SetUp() override {
        ownership = "100000000";
        StoredTheme::SetUp();
    }
};

// The stored number is still read into themeNumber, but an unowned theme is not applied. Theme 0
// is not marked in its place either, so its button says "Select".
TEST_F(UnownedStoredTheme, AppliesNothingAndMarksNoButton) {
    EXPECT_EQ(ThemeApplier::themeNumber, 6);
    EXPECT_EQ(Background(), Applier().colors[0]); // the scene's own look
    EXPECT_EQ(SelectText(0), "Select");
    EXPECT_FALSE(SelectButton(6).activeSelf());
}
} // namespace
