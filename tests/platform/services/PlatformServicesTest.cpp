#include "tests/promotion/EngagementTestSupport.h"

#include <memory>

#include "platform/services/EventSink.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/PushService.h"
#include "platform/services/PushTray.h"
#include "platform/services/ServiceSlot.h"
#include "services/EngagementKeys.h"
#include "services/PushNotifications.h"

namespace {
// A push service of the test's: it keeps every post and answers at once.
class FakePushService : public PushService {
  public:
    std::string appId;
    std::vector<nlohmann::json> posts;
    int clears = 0;
    PushServiceTexts inGameTexts;
    int inGameShows = 0;

    void Initialise(const std::string& id, Received, Opened) override { appId = id; }
    bool initialised() const override { return !appId.empty(); }
    void RequestIds(std::function<void(const PushIds&)> onIds) override {
        onIds({"fake-player", "fake-token"});
    }
    void PostNotification(const nlohmann::json& payload, Response onSuccess, Response) override {
        posts.push_back(payload);
        onSuccess({{"id", "fake-1"}, {"recipients", 1}});
    }
    void ClearAll() override { ++clears; }
    void SetInGameTexts(PushServiceTexts texts) override { inGameTexts = std::move(texts); }
    void ShowDueInGame() override { ++inGameShows; }
    std::vector<PushNotification> Notifications() const override { return {}; }
};

// An event sink of the test's: it keeps every event.
class FakeEventSink : public EventSink {
  public:
    std::vector<nlohmann::ordered_json> events;
    void Record(const nlohmann::ordered_json& event) override { events.push_back(event); }
};

class ReplacedServices : public EngagementTest {};

TEST_F(ReplacedServices, ARegisteredPushServiceTakesTheGamesRemindersUntilTheNextReset) {
    auto fake = std::make_unique<FakePushService>();
    FakePushService& push = *fake;
    ServiceSlot<PushService>::Register(std::move(fake));
    ASSERT_TRUE(StartUntilMenu());
    Frames(3);

    ASSERT_EQ(push.posts.size(), 1u);
    EXPECT_EQ(push.posts[0]["include_player_ids"], nlohmann::json::array({"fake-player"}));
    EXPECT_EQ(push.posts[0]["contents"]["en"], PushNotifications::Current()->ReminderText(0));
    EXPECT_EQ(EngagementKeys::kReminderIndex.Get(), 1);
    EXPECT_TRUE(LocalPushService::Current().Notifications().empty()) << "the stand-in took nothing";
    EXPECT_EQ(push.inGameTexts.appName, "VELDRANO");
    EXPECT_EQ(push.inGameShows, 1);
    EXPECT_EQ(PushTray::Current(), nullptr) << "the stand-in's tray is not put up for another service";

    ResetProcessState();
    EXPECT_EQ(&PushService::Current(), static_cast<PushService*>(&LocalPushService::Current()));
}

TEST_F(ReplacedServices, ARegisteredEventSinkGetsTheAttributionEventsInPlaceOfTheFile) {
    auto fake = std::make_unique<FakeEventSink>();
    FakeEventSink& sink = *fake;
    ServiceSlot<EventSink>::Register(std::move(fake));
    ASSERT_TRUE(StartUntilMenu());
    AdsHub& hub = *AdsHub::Current();
    hub.rewardVideos.kind = RewardVideoKind::FreeGems;
    hub.rewardVideos.Watched();

    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0]["service"], "attribution");
    EXPECT_EQ(sink.events[0]["name"], "RewardVideo_Coins");
    EXPECT_TRUE(sink.events[0].contains("time"));
    EXPECT_FALSE(std::filesystem::exists(File("events.jsonl")));
}
} // namespace
