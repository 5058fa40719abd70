#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/store/Prefs.h"
#include "tests/support/GameRun.h"
#include "tests/support/KilledRun.h"
#include "tests/support/StoreIntegrity.h"

namespace fs = std::filesystem;

namespace {

// One action of the economy as a player makes it, and the stored values that tell whether it
// happened.
struct Action {
    const char* name;
    std::vector<std::pair<const char*, const char*>> before; // runs that lead up to it: clock, script
    std::map<std::string, int> seed;                         // ints stored before the action
    const char* now;                                         // the wall clock at the action's start
    const char* script;                                      // the action itself
    const char* seconds;
    bool offeredWhenDone; // its control is still there once done: the repeat presses it again
    // The action's values in the open store (and the data folder), as one line.
    std::function<std::string(const fs::path& data)> state;
    // Whether an action not done is still offered at the next start (none: always).
    std::function<bool(const fs::path& data)> offeredAgain = {};
    // The files whose writes it is killed at.
    std::vector<std::string> stores = {"prefs.db"};
    std::vector<std::string> ads = kNoAds;
};

// Names the action in test output.
void PrintTo(const Action& action, std::ostream* out) {
    *out << action.name;
}

// A first start past the welcome.
const std::vector<std::pair<const char*, const char*>> kInstalled = {
    {"2026-03-01T09:00:00", kPastTheWelcome}};
// The same, and a second start that claimed the day's bonus: the menu comes up at once.
const std::vector<std::pair<const char*, const char*>> kPastToday = {
    kInstalled[0], {"2026-03-01T09:10:00", "1.5 click ClaimButtonClick\n"}};

// The state of the notification with this id in the tray's store, -1 for none.
int TrayState(const fs::path& data, int id) {
    sqlite3* db = nullptr;
    int state = -1;
    if (sqlite3_open_v2((data / "push.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT state FROM notifications WHERE id = ?", -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, id);
        if (sqlite3_step(stmt) == SQLITE_ROW) state = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return state;
}

std::string Gems() {
    return "gems " + std::to_string(Prefs::GetInt("TotalGems"));
}
std::string Str(const char* key) {
    return std::string(" ") + key + "=" + (Prefs::HasKey(key) ? Prefs::GetString(key) : "<none>");
}

const Action kActions[] = {
    {"PromoCode",
     kPastToday,
     {},
     "2026-03-01T09:30:00",
     "1.0 click PromoCode_Open\n1.3 click PromoInputFeild\n1.5 type VELDRANO100\n2.0 click "
     "Check_PromocodeSubmit\n",
     "2.5",
     true,
     [](const fs::path&) { return Gems() + Str("PROMOCODEveldrano100"); }},
    {"ThemePurchase",
     kPastToday,
     {{"TotalGems", 1000}},
     "2026-03-01T09:30:00",
     "1.0 click Theme_Open\n2.0 click Check_Purchase_Theme_2\n",
     "2.5",
     false,
     [](const fs::path&) { return Gems() + Str("100000000"); }},
    // The offer itself moves the day counter on (an offer left unclaimed does too), so the counter
    // belongs to the claim's values once a claim is stored.
    {"DailyClaim",
     kInstalled,
     {},
     "2026-03-02T10:00:00",
     "2.0 click ClaimButtonClick\n",
     "2.5",
     false,
     [](const fs::path&) {
         const bool claimed = Prefs::HasKey("DailyCash");
         return Gems() + Str("DailyCash") +
                (claimed ? " day " + std::to_string(Prefs::GetInt("DayKey", -1)) : std::string());
     }},
    {"WelcomeBonus",
     {},
     {},
     "2026-03-01T09:00:00",
     "0.5 click Btn_WellCome_Claim\n",
     "1.0",
     false,
     [](const fs::path&) {
         return Gems() + (Prefs::GetString("WelcomeBonus") == "Off" ? " claimed" : " not claimed");
     }},
    {"SocialFollow",
     kPastToday,
     {},
     "2026-03-01T09:30:00",
     "1.0 click SocialPopup_Open\n1.5 click BtnAct_Insta\n",
     "4.0",
     false,
     [](const fs::path&) { return Gems() + Str("InstaFollow_SocailSuccess"); }},
    // The reminder opened at the second start posts one with 25 gems, due two days later.
    {"NotificationGems",
     // The banner waits out the start's popup entrances before it comes up.
     {kInstalled[0], {"2026-03-03T10:00:00", "2.0 click Notification_Open\n"}},
     {},
     "2026-03-05T11:00:00",
     "2.0 click Notification_Open\n",
     "2.5",
     false,
     [](const fs::path& data) {
         // Paid: the tray has it opened, or the gems' own mark says so (the tray may lag behind).
         const bool paid = TrayState(data, 2) == 2 || Prefs::HasKey("NotificationPaid");
         return Gems() + (paid ? " paid" : " unpaid");
     },
     // Its banner shows once, when it is delivered: one delivered before the kill went unopened,
     // as if the player had let the banner go.
     [](const fs::path& data) { return TrayState(data, 2) == 0; },
     {"prefs.db", "push.db"}},
    // A rating's reward still owed by a session that ended within its delay: the next start pays it.
    {"RateRewardOwed",
     kInstalled,
     {{"IsRateA_Owed", 25}},
     "2026-03-01T09:30:00",
     "",
     "3.0",
     false,
     [](const fs::path&) { return Gems() + (Prefs::HasKey("IsRateA_Owed") ? " owed" : " paid"); }},
    // A rewarded video watched to its end: one network fills at once with a one-second clip.
    {"FreeGemsVideo",
     kInstalled,
     {},
     "2026-03-01T09:30:00",
     "2.5 click BtnAct_CallRewardVideo\n",
     "5.0",
     false,
     [](const fs::path&) { return Gems(); },
     {},
     {"prefs.db"},
     {"--ads", "0:fill=0;1:fill=0;2:fill=1,delay=0.2,video=1"}},
};

std::string StateOf(const Action& action, const fs::path& data) {
    std::string message;
    EXPECT_EQ(Prefs::Open(data / "prefs.db", &message), Prefs::OpenResult::Ok) << message;
    const std::string state = action.state(data);
    Prefs::Close();
    return state;
}

class ActionKill : public ::testing::TestWithParam<Action> {
  protected:
    std::vector<std::string> Args(const fs::path& data, const char* now, const fs::path& script,
                                  const char* seconds, const std::vector<std::string>& ads = kNoAds) const {
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--now",        now,
                                         "--seconds",  seconds,      "--input",     script.string()};
        args.insert(args.end(), ads.begin(), ads.end());
        return args;
    }
    void Run(const fs::path& data, const char* now, const fs::path& script, const char* seconds,
             const std::vector<std::string>& ads = kNoAds) {
        const GameRun r = RunGame(Args(data, now, script, seconds, ads), tmp.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    TempDir tmp;
};

// The game is killed at each of the run's store writes in turn, the action's among them, then
// started again and the action repeated: every kill leaves the action done or not begun, never
// half, and the repeat leaves it done once.
TEST_P(ActionKill, AKillAtAnyStoreWriteLeavesTheActionDoneOrNotBegunAndTheRepeatDoesItOnce) {
    if (!TracingSupported()) GTEST_SKIP() << "system calls are traced on x86-64 only";
    const Action& action = GetParam();
    const fs::path base = tmp.path() / "base", data = tmp.path() / "data";
    const fs::path script = tmp.path() / "action.txt", idle = tmp.path() / "idle.txt";
    std::ofstream(script) << action.script;
    std::ofstream(idle) << "";
    fs::create_directories(base);
    for (const auto& [now, lines] : action.before) {
        std::ofstream(tmp.path() / "before.txt") << lines;
        Run(base, now, tmp.path() / "before.txt", "2");
    }
    if (!action.seed.empty()) {
        ASSERT_NE(Prefs::Open(base / "prefs.db"), Prefs::OpenResult::Unwritable);
        for (const auto& [key, value] : action.seed)
            Prefs::SetInt(key, value);
        Prefs::Close();
    }
    const std::string before = StateOf(action, base);

    // The whole run, to learn its writes and the state it ends in.
    fs::copy(base, data, fs::copy_options::recursive);
    const std::vector<std::string> args = Args(data, action.now, script, action.seconds, action.ads);
    const KilledRun whole =
        RunGameKilledAtStoreWrite(args, tmp.path(), tmp.path() / "none", 0, action.stores);
    if (!whole.started) GTEST_SKIP() << "this system does not allow tracing";
    ASSERT_EQ(whole.exitCode, 0) << ReadFile(tmp.path() / "stderr.txt");
    const std::string after = StateOf(action, data);
    ASSERT_NE(before, after) << "the action changed nothing";

    int keptBefore = 0, foundAfter = 0, goneUnoffered = 0;
    for (int killAt = 1; killAt <= whole.storeWrites; ++killAt) {
        SCOPED_TRACE("killed before store write " + std::to_string(killAt) + " of " +
                     std::to_string(whole.storeWrites));
        fs::remove_all(data);
        fs::copy(base, data, fs::copy_options::recursive);
        const KilledRun run =
            RunGameKilledAtStoreWrite(args, tmp.path(), tmp.path() / "none", killAt, action.stores);
        ASSERT_TRUE(run.killed);
        ExpectIntegrityOk(data / "prefs.db");
        const std::string killed = StateOf(action, data);
        if (killed == before)
            ++keptBefore;
        else if (killed == after)
            ++foundAfter;
        else
            ADD_FAILURE() << "half done: " << killed << " (before: " << before << "; after: " << after << ")";

        // Started again: the action done once, whether it had been or not.
        const bool done = killed == after;
        const bool offered = !done && (!action.offeredAgain || action.offeredAgain(data));
        Run(data, action.now, offered || (done && action.offeredWhenDone) ? script : idle, action.seconds,
            action.ads);
        EXPECT_EQ(StateOf(action, data), done || offered ? after : before) << "repeated after " << killed;
        if (!done && !offered) ++goneUnoffered;
    }
    std::cout << "[ figures  ] " << action.name << ": " << whole.storeWrites << " store writes, "
              << keptBefore << " kills before the action took (" << goneUnoffered
              << " of them no longer offered), " << foundAfter << " after\n";
    EXPECT_GT(foundAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(Economy, ActionKill, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
