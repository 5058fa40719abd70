#include "economy/GemWallet.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/Wallet.h"

namespace {
// Wallets on scene objects of their own, each with one label, driven frame by frame.
class Wallet : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
    }
    void TearDown() override {
        World::Get().Clear();
        Prefs::Close();
    }
    // Built like a scene: the wallet is enabled once its labels are in place.
    static GemWallet& Make(const char* name, Text*& label) {
        World::Get().BeginBuild();
        GameObject& o = GameObject::Create(name);
        label = &GameObject::Create("label", &o.transform()).AddComponent<Text>();
        GemWallet& w = o.AddComponent<GemWallet>();
        w.labels.push_back(label);
        World::Get().EndBuild();
        return w;
    }
    static void Frames(int n, double dt = 1.0 / 64.0) { StepFrames(n, dt); }
};

TEST_F(Wallet, EveryChangeWorksOnTheStoredBalanceAndShowsItInPlainDigits) {
    struct Case {
        const char* name;
        std::optional<int> stored; // "TotalGems" just before the change; none: the key is absent
        std::function<void(GemWallet&)> change;
        int expected;
        const char* label;
    };
    const Case cases[] = {
        {"add to an absent balance", std::nullopt, [](GemWallet& w) { w.AddGems(3); }, 3, "3"},
        // Another writer changed the store after this wallet cached its balance.
        {"add to a balance changed elsewhere", 40, [](GemWallet& w) { w.AddGems(2); }, 42, "42"},
        {"deduct from a balance changed elsewhere", 40, [](GemWallet& w) { w.DeductGems(15); }, 25, "25"},
        {"deduct more than the balance", 5, [](GemWallet& w) { w.DeductGems(8); }, -3, "-3"},
        {"add to a negative balance", -3, [](GemWallet& w) { w.AddGems(1); }, -2, "-2"},
        {"add past the top holds at the top", INT_MAX - 1, [](GemWallet& w) { w.AddGems(5); }, INT_MAX,
         "2147483647"},
        {"deduct past the bottom holds at the bottom", INT_MIN + 1, [](GemWallet& w) { w.DeductGems(5); },
         INT_MIN, "-2147483648"},
        {"deduct the most negative amount", -1, [](GemWallet& w) { w.DeductGems(INT_MIN); }, INT_MAX,
         "2147483647"},
        {"clear", 77, [](GemWallet& w) { w.ClearGems(); }, 0, "0"},
    };
    for (const Case& c : cases) {
        World::Get().Clear();
        Prefs::DeleteAll();
        StoreGems(10);
        Text* label = nullptr;
        GemWallet& w = Make("wallet", label);
        Frames(1); // caches 10
        ASSERT_EQ(w.totalGems, 10);
        if (c.stored)
            StoreGems(*c.stored);
        else
            Prefs::DeleteAll();
        c.change(w);
        EXPECT_EQ(StoredGems(), c.expected) << c.name;
        EXPECT_EQ(w.totalGems, c.expected) << c.name;
        EXPECT_EQ(label->text, c.label) << c.name;
    }
}

TEST_F(Wallet, FreshStoreShowsZeroAtOnceAndStoresZeroOnTheFirstFrame) {
    Text* label = nullptr;
    Make("wallet", label);
    EXPECT_EQ(label->text, "0"); // on enabling, before any frame
    EXPECT_FALSE(HasStoredGems());
    Frames(1);
    ASSERT_TRUE(HasStoredGems());
    EXPECT_EQ(Prefs::GetInt(kGemBalanceKey, -1), 0);
}

TEST_F(Wallet, ClearErasesEveryRecordNotOnlyTheBalance) {
    Text* label = nullptr;
    GemWallet& w = Make("wallet", label);
    Frames(1);
    Prefs::SetInt("best", 12);
    Prefs::SetString("SelectedthemePref", "3");
    w.AddGems(9);
    w.ClearGems();
    EXPECT_FALSE(Prefs::HasKey("best"));
    EXPECT_FALSE(Prefs::HasKey("SelectedthemePref"));
    EXPECT_EQ(label->text, "0");
}

TEST_F(Wallet, OtherWalletsCatchUpAtTheirRepeatingRefreshWhichStandsStillWhilePaused) {
    Text *first = nullptr, *second = nullptr;
    GemWallet& a = Make("first", first);
    Frames(1);
    Make("second", second);
    Frames(1);
    GemWallet& shared = *GemWallet::Current(); // the wallet whose first frame came last
    ASSERT_NE(&shared, &a);
    Frames(40); // past the first refresh, 0.5 s after each first frame
    a.AddGems(3);
    EXPECT_EQ(first->text, "3");  // the wallet called refreshes at once
    EXPECT_EQ(second->text, "0"); // the other one at its next refresh
    Frames(3 * 64);
    EXPECT_EQ(second->text, "3");

    Time::SetTimeScale(0.0f);
    a.AddGems(4);
    EXPECT_EQ(first->text, "7"); // paused, a change still shows at once on its own wallet
    Frames(10 * 64);
    EXPECT_EQ(second->text, "3"); // but the refresh waits for the game to go on
    Time::SetTimeScale(1.0f);
    Frames(3 * 64 + 1);
    EXPECT_EQ(second->text, "7");
}
} // namespace
