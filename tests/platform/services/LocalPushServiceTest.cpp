#include <gtest/gtest.h>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/services/LocalPushService.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

namespace {
using json = nlohmann::json;
using namespace std::chrono;

class PushService : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        WallClock::StartAt(*WallClock::ParseLocal("2026-03-01T10:00:00"));
        ASSERT_TRUE(Service().Open(tmp.path()));
    }
    void TearDown() override { ResetProcessState(); }
    static LocalPushService& Service() { return LocalPushService::Current(); }
    json Payload(const std::string& text, seconds after) const {
        return {{"contents", {{"en", text}}},
                {"include_player_ids", {Service().Ids().playerId}},
                {"send_after", WallClock::FormatIso(WallClock::Now() + after)}};
    }
    // Posts and waits for the answer: the errors, empty when it was taken.
    std::string Post(const json& payload) {
        std::string answer = "(none)";
        Service().PostNotification(
            payload, [&](const json& r) { answer = r.contains("id") ? "" : r.dump(); },
            [&](const json& e) { answer = e["errors"][0].get<std::string>(); });
        MainThreadQueue::Drain();
        return answer;
    }
    TempDir tmp;
    LogCapture log;
};

TEST_F(PushService, ThisInstallKeepsOnePlayerIdAcrossLaunches) {
    const PushIds first = Service().Ids();
    EXPECT_EQ(first.playerId.size(), 36u);
    EXPECT_FALSE(first.pushToken.empty());
    // The id must be read back from the folder here, not made afresh.
    ASSERT_TRUE(Service().Open(tmp.path()));
    EXPECT_EQ(Service().Ids().playerId, first.playerId);
    // The ids come on the main thread's next hand-off, not at once.
    PushIds got;
    Service().RequestIds([&](const PushIds& ids) { got = ids; });
    EXPECT_TRUE(got.playerId.empty());
    MainThreadQueue::Drain();
    EXPECT_EQ(got.playerId, first.playerId);
}

TEST_F(PushService, APayloadIsTakenOnlyWhenItIsWhole) {
    const std::string me = Service().Ids().playerId;
    struct Case {
        json payload;
        const char* error;
    };
    // Every case but the array is this payload with at most one field removed or replaced, so a
    // refusal can be traced to that field.
    const json good = Payload("Hello", hours(1));
    auto without = [&](const char* key) {
        json p = good;
        p.erase(key);
        return p;
    };
    auto with = [&](const char* key, json value) {
        json p = good;
        p[key] = std::move(value);
        return p;
    };
    const Case cases[] = {
        {good, ""},
        {without("send_after"), ""}, // due at once
        {with("data", {{"coins", "25"}}), ""},
        {json::array(), "the payload is not an object"},
        {without("contents"), "contents: missing"},
        {with("contents", {{"fr", "Bonjour"}}), "contents: no English text"},
        {with("contents", {{"en", ""}}), "contents: no English text"},
        {without("include_player_ids"), "include_player_ids: missing"},
        {with("include_player_ids", {"someone-else"}), "include_player_ids: no subscribed player"},
        {with("data", "coins"), "data: not an object"},
        {with("send_after", "Sunday, 1 March 2026 10:00:00"),
         "send_after: not a date and time with its offset"},
        {with("send_after", 12), "send_after: not a date and time with its offset"},
        {with("contents", {{"en", std::string(3000, 'a')}}), "contents: the text is too long"},
    };
    // The payload is cut to 120 characters in a failure message, since one case carries a text of
    // 3000.
    for (const Case& c : cases)
        EXPECT_EQ(Post(c.payload), c.error) << c.payload.dump().substr(0, 120);
    (void)me;
}

TEST_F(PushService, DueNotificationsAreDeliveredOnceOpenedAndCleared) {
    std::vector<std::string> received, openedTexts;
    Service().Initialise(
        "app", [&](const PushNotification& n) { received.push_back(n.text); },
        [&](const PushNotification& n) { openedTexts.push_back(n.text); });
    // Posted in reverse order of their due times, so the order of delivery cannot come from the
    // order of posting.
    ASSERT_EQ(Post(Payload("later", hours(2))), "");
    ASSERT_EQ(Post(Payload("soon", minutes(1))), "");
    ASSERT_EQ(Post(Payload("now", seconds(0))), "");
    // A notification asked for at the current time is already due; those for one minute and two
    // hours ahead stay behind.
    EXPECT_EQ(Service().DeliverDue(WallClock::Now()).size(), 1u);
    EXPECT_TRUE(Service().DeliverDue(WallClock::Now()).empty()); // once
    // Three hours ahead both remaining ones are due: "soon" at 10:01, then "later" at 12:00.
    const auto later = Service().DeliverDue(WallClock::Now() + hours(3));
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].text, "soon"); // in due order
    EXPECT_EQ(received, (std::vector<std::string>{"now", "soon", "later"}));
    ASSERT_EQ(Service().InTray().size(), 3u);
    EXPECT_TRUE(Service().ReportOpened(later[1].id));
    EXPECT_FALSE(Service().ReportOpened(later[1].id)); // no longer in the tray
    EXPECT_EQ(openedTexts, std::vector<std::string>{"later"});
    Service().ClearAll();
    EXPECT_TRUE(Service().InTray().empty());
    // What the store holds survives a new launch.
    ASSERT_TRUE(Service().Open(tmp.path()));
    // Clearing empties the tray but not the store: the three delivered notifications are still on
    // record.
    EXPECT_EQ(Service().Notifications().size(), 3u);
}

// The check once a second reads the store only once something may be due: the service keeps
// the first due time through a new launch, a delivery, and a post made while delivering.
TEST_F(PushService, TheFirstDueTimeIsKeptThroughLaunchesDeliveriesAndPostsFromAHandler) {
    ASSERT_EQ(Post(Payload("first", minutes(1))), "");
    ASSERT_TRUE(Service().Open(tmp.path())); // a new launch
    std::vector<std::string> received;
    Service().Initialise("app",
                         [&](const PushNotification& n) {
                             received.push_back(n.text);
                             // The game schedules the next reminder as one arrives.
                             if (n.text == "first") Post(Payload("next", minutes(5)));
                         },
                         {});
    EXPECT_TRUE(Service().DeliverDue(WallClock::Now()).empty());
    EXPECT_EQ(Service().DeliverDue(WallClock::Now() + minutes(1)).size(), 1u);
    EXPECT_TRUE(Service().DeliverDue(WallClock::Now() + minutes(4)).empty());
    EXPECT_EQ(Service().DeliverDue(WallClock::Now() + minutes(5)).size(), 1u);
    EXPECT_EQ(received, (std::vector<std::string>{"first", "next"}));
}

TEST_F(PushService, ARunawayCallerCannotFillTheStore) {
    // All are due in an hour and none is delivered, so each keeps its place and the next post
    // finds the limit reached.
    for (int i = 0; i < LocalPushService::kMaxScheduled; ++i)
        ASSERT_EQ(Post(Payload("n" + std::to_string(i), hours(1))), "");
    EXPECT_EQ(Post(Payload("one too many", hours(1))), "too many notifications are scheduled");
}

TEST_F(PushService, WithoutAStoreTheInstallIsNotRegistered) {
    Service().Close();
    // Folders cannot be created under /proc, even by root, so this fails whoever runs the test.
    EXPECT_FALSE(Service().Open("/proc/no-such-folder"));
    EXPECT_TRUE(Service().Ids().pushToken.empty());
    // The payload names no player either, but the missing registration is reported first.
    EXPECT_EQ(Post({{"contents", {{"en", "x"}}}}), "this install is not registered");
}
} // namespace
