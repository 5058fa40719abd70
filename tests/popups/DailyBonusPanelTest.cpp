#include "popups/DailyBonusPanel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "economy/DailyBonusRule.h"
#include "economy/GemWallet.h"
#include "effects/ButtonPress.h"
#include "platform/app/WallClock.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/PopupsHub.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/support/Wallet.h"
#include "tests/support/WidgetTest.h"

namespace {
using namespace std::chrono;
using WallClock::TimePoint;

// 2026-03-01 10:00:00 UTC.
constexpr TimePoint kT0{seconds(1772359200)};

// The real daily-bonus popup and panel on a bare canvas with a wallet and a hub. Each Launch is a
// new process at a given wall-clock time over the same (in-memory) preference store.
class DailyBonus : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Prefs::OpenInMemory();
    }
    void TearDown() override {
        WidgetTest::TearDown();
        Prefs::Close();
    }

    DailyBonusPanel& Launch(TimePoint at) {
        ResetProcessState();
        now = 0.0;
        tween::Install();
        UiEvents::Install();
        WallClock::StartAt(at);
        World::Get().BeginBuild();
        Canvas& canvas = MakeCanvas();
        canvas.gameObject().AddComponent<GemWallet>();
        // The hub only to receive isDoneBonus; its start sequence is not under test here.
        GameObject& hubObj = GameObject::Create("Hub", &canvas.transform());
        hubObj.AddComponent<PopupsHub>().welcomeKey = "unused";
        GameObject& owner = GameObject::Create("Popups", &canvas.transform());
        DailyBonusPanel::Build(canvas.transform(), owner);
        World::Get().EndBuild();
        Frame();
        return *owner.GetComponent<DailyBonusPanel>();
    }

    // The claim control of the slot on offer, pressed; true if there was one.
    bool Claim() {
        if (!UiEvents::ClickByName("ClaimButtonClick")) return false;
        Run(0.2);
        return true;
    }

    // The slot whose claim control shows, or nothing.
    static std::optional<int> ClaimableSlot(const DailyBonusPanel& panel) {
        std::optional<int> found;
        for (int i = 0; i < DailyBonusPanel::kSlotCount; ++i)
            if (panel.claimButtons[static_cast<size_t>(i)]->activeSelf()) {
                EXPECT_FALSE(found.has_value()) << "two claimable slots";
                found = i;
            }
        return found;
    }
    static int Balance() { return StoredGems(); }
    static void StoreClaim(TimePoint at) {
        Prefs::SetString(DailyBonusRule::kLastClaimKey, WallClock::FormatIso(at));
    }
};

TEST_F(DailyBonus, WhichDayEachCheckOffers) {
    struct Case {
        const char* name;
        std::optional<int> storedDay;           // "DayKey" before the check; none: absent
        std::optional<std::string> storedClaim; // "DailyCash"; none: absent
        seconds sinceClaim;                     // now minus the claim, when storedClaim is "<claim>"
        std::optional<int> offered;             // the slot offered, none: the panel stays closed
        int dayAfter;                           // "DayKey" after the check
        const char* warning = nullptr;          // a warning the check logs
    };
    const std::string claim = "<claim>";
    const char* unreadable = "not a readable time";
    const char* ahead = "more than a day ahead";
    const Case cases[] = {
        {"first check after install", std::nullopt, std::nullopt, {}, 0, 1},
        {"no claim yet, counter advanced by unclaimed offers", 3, std::nullopt, {}, 0, 1},
        {"claimed this very second", 1, claim, seconds(0), std::nullopt, 1},
        {"23:59:59 after the claim of day 0", 1, claim, hours(24) - seconds(1), std::nullopt, 1},
        {"24:00:00 after the claim of day 0", 1, claim, hours(24), 1, 2},
        {"three days away after the claim of day 2", 3, claim, days(3), 3, 4},
        {"the sixth day", 5, claim, hours(25), 5, 6},
        {"the seventh day", 6, claim, hours(30), 6, 7},
        {"every day after the seventh", 7, claim, hours(30), 6, 7},
        {"a counter beyond the days", 9, claim, hours(25), 6, 7},
        {"a counter below zero", -2, claim, hours(25), 0, 1},
        {"the clock set back a few hours before the claim", 2, claim, -hours(3), std::nullopt, 2},
        {"the clock set back a day before the claim", 2, claim, -hours(24), std::nullopt, 2},
        {"a claim more than a day ahead", 2, claim, -hours(24) - seconds(1), 2, 3, ahead},
        {"a claim years ahead", 2, std::string("2199-03-01T10:00:00+00:00"), {}, 2, 3, ahead},
        {"a damaged claim time", 2, std::string("not a time"), {}, 2, 3, unreadable},
        {"a claim time in a culture's own form",
         4,
         std::string("3/1/2026 10:00:00 AM"),
         {},
         4,
         5,
         unreadable},
        {"a claim in the year 9999", 2, std::string("9999-12-31T23:59:59+00:00"), {}, 2, 3, unreadable},
        {"a claim in the year 0", 2, std::string("0000-01-01T00:00:00+00:00"), {}, 2, 3, unreadable},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        if (c.storedDay) Prefs::SetInt(DailyBonusRule::kDayKey, *c.storedDay);
        if (c.storedClaim == claim)
            StoreClaim(kT0 - c.sinceClaim);
        else if (c.storedClaim)
            Prefs::SetString(DailyBonusRule::kLastClaimKey, *c.storedClaim);
        LogCapture log;
        DailyBonusPanel& panel = Launch(kT0);
        EXPECT_EQ(ClaimableSlot(panel), c.offered) << c.name;
        EXPECT_EQ(panel.openThis, c.offered.has_value()) << c.name;
        EXPECT_EQ(panel.view->activeSelf(), c.offered.has_value()) << c.name;
        EXPECT_EQ(Prefs::GetInt(DailyBonusRule::kDayKey, -99), c.dayAfter) << c.name;
        EXPECT_EQ(log.Count("warning"), c.warning ? 1 : 0) << c.name;
        if (c.warning) {
            EXPECT_TRUE(log.Contains("warning", c.warning)) << c.name;
        }
    }
}

TEST_F(DailyBonus, OfferedSlotAloneIsUncoveredPopsInAndSwells) {
    DailyBonusPanel& panel = Launch(kT0);
    ASSERT_EQ(ClaimableSlot(panel), 0);
    for (int i = 0; i < DailyBonusPanel::kSlotCount; ++i) {
        EXPECT_EQ(panel.lockedOverlays[static_cast<size_t>(i)]->activeSelf(), i != 0) << i;
        EXPECT_EQ(panel.amountLabels[static_cast<size_t>(i)]->text,
                  "+ " + std::to_string(DailyBonusRule::kRewards[static_cast<size_t>(i)]) + " Gems");
    }
    Transform& button = panel.claimButtons[0]->transform();
    Transform& slot = *panel.amountLabels[0]->transform().parent();
    Run(0.9);
    EXPECT_EQ(button.localScale().x, 0.0f); // waits out its 1 s delay at zero
    EXPECT_EQ(slot.localScale().x, 1.0f);
    Run(0.7);
    EXPECT_NEAR(button.localScale().x, 1.0f, 1e-4f);
    Run(1.0);
    EXPECT_NEAR(slot.localScale().x, 1.05f, 1e-4f);
    EXPECT_NEAR(slot.localScale().y, 1.05f, 1e-4f);
    EXPECT_EQ(slot.localScale().z, 1.0f);
}

TEST_F(DailyBonus, ClaimPaysTheDayStartsTheWaitAndLetsTheBonusPopupsGo) {
    DailyBonusPanel& panel = Launch(kT0);
    Run(2.0);
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Balance(), 10);
    EXPECT_FALSE(panel.view->activeSelf());
    EXPECT_TRUE(PopupsHub::Current()->isDoneBonus);
    // Stamped with the clock of the moment of the claim, to the second.
    const auto stored = WallClock::ParseIso(Prefs::GetString(DailyBonusRule::kLastClaimKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, floor<seconds>(WallClock::Now()));
    EXPECT_LE(WallClock::Now() - *stored, seconds(1));
}

// The seventh slot shows 70 gems, and pays them: from the seventh day on, every day.
TEST_F(DailyBonus, DailyClaimsClimbToSeventyOnTheSeventhSlotAndStayThere) {
    // A claim every 25 hours: days 0 to 6, then day 6 again and again.
    const int expected[] = {10, 20, 30, 40, 50, 60, 70, 70, 70};
    TimePoint at = kT0;
    int balance = 0;
    int day = 0;
    for (int gems : expected) {
        DailyBonusPanel& panel = Launch(at);
        ASSERT_TRUE(panel.openThis);
        EXPECT_EQ(ClaimableSlot(panel), std::min(day++, 6));
        ASSERT_TRUE(Claim());
        balance += gems;
        EXPECT_EQ(Balance(), balance);
        // The next launch on the same day offers nothing.
        EXPECT_FALSE(Launch(at + hours(12)).openThis);
        at += hours(25);
    }
}

// The claim control lies inside its slot, at rest and at its press feedback's zoom.
TEST_F(DailyBonus, TheClaimControlStaysInsideItsSlot) {
    DailyBonusPanel& panel = Launch(kT0);
    Run(2.0);
    for (int i = 0; i < DailyBonusPanel::kSlotCount; ++i) {
        GameObject& holder = *panel.claimButtons[static_cast<size_t>(i)];
        holder.SetActive(true);
        GameObject& claim = holder.transform().GetChild(0)->gameObject();
        const UiRect slot =
            holder.transform().parent()->gameObject().GetComponent<RectTransform>()->screenRect();
        const Vector3 zoom = claim.GetComponent<ButtonPress>()->scaleZoom;
        const UiRect rest = claim.GetComponent<RectTransform>()->screenRect();
        const Vector2 centre = rest.min + rest.size * 0.5f, half = rest.size * 0.5f * Vector2(zoom);
        EXPECT_GE(centre.x - half.x, slot.min.x) << i;
        EXPECT_LE(centre.x + half.x, slot.max().x) << i;
        EXPECT_GE(centre.y - half.y, slot.min.y) << i;
        EXPECT_LE(centre.y + half.y, slot.max().y) << i;
    }
}

TEST_F(DailyBonus, AnOfferLeftUnclaimedMovesOnToTheNextDay) {
    StoreClaim(kT0 - hours(26));
    Prefs::SetInt(DailyBonusRule::kDayKey, 1);
    EXPECT_EQ(ClaimableSlot(Launch(kT0)), 1); // closed without claiming
    EXPECT_EQ(ClaimableSlot(Launch(kT0 + hours(1))), 2);
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Balance(), 30);
}
} // namespace
