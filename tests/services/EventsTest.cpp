#include "tests/promotion/EngagementTestSupport.h"

#include <sstream>

#include "platform/log/JsonLinesFile.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "services/EventLog.h"

namespace {
// Parsing throws on a line that is not complete JSON, a blank one included, so a damaged file
// fails the test. The newline at the end of the file adds no extra entry, because getline then
// finds nothing more to read.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

class Events : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        ASSERT_TRUE(StartUntilMenu());
    }
    std::filesystem::path EventFile() const { return File(EventLog::kFileName); }
};

TEST_F(Events, AFreeGemsVideoSendsOneAttributionEventOfItsType) {
    AdsHub& hub = *AdsHub::Get();
    hub.rewardVideoKind = RewardVideoKind::FreeCoins;
    hub.RewardVideoWatched();
    const auto lines = Lines(EventFile());
    // Exactly one line also means that reaching the menu in SetUp wrote no event of its own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["service"], "attribution");
    EXPECT_EQ(lines[0]["name"], "RewardVideo_Coins");
    EXPECT_EQ(lines[0]["type"], 23);
    // An event without a level carries null here, not 0.
    EXPECT_TRUE(lines[0]["level"].is_null());
    EXPECT_TRUE(WallClock::ParseIso(lines[0]["time"].get<std::string>()).has_value());
}

TEST(AttributionMapping, EveryActionHasItsTypeAndThePromoCodeNone) {
    // The numbers are written out instead of taken from the enum, so renumbering a type fails
    // here. The last case casts 42, which is none of the listed actions, and must give no type
    // instead of a default one.
    const std::pair<TrackingEvent, std::optional<int>> cases[] = {
        {TrackingEvent::ReachedLevel, 4},
        {TrackingEvent::ClickMenuAd, 15},
        {TrackingEvent::ClickMiniMoreGames, 16},
        {TrackingEvent::ClickMoreGames, 17},
        {TrackingEvent::ClickShare, 18},
        {TrackingEvent::ClickRate, 19},
        {TrackingEvent::RewardVideoDouble, 20},
        {TrackingEvent::RewardVideoUpgrade, 21},
        {TrackingEvent::RewardVideoRevive, 22},
        {TrackingEvent::RewardVideoCoins, 23},
        {TrackingEvent::PromoCodeUsed, std::nullopt},
        {static_cast<TrackingEvent>(42), std::nullopt},
    };
    for (const auto& [action, type] : cases) {
        const auto t = AttributionEvents::TypeFor(action);
        // Both sides are turned into optional<int>, so that "no type" can be compared in the same
        // way as a number.
        EXPECT_EQ(t ? std::optional<int>(static_cast<int>(*t)) : std::nullopt, type)
            << static_cast<int>(action);
    }
}

TEST_F(Events, AReachedLevelCarriesItsLevelInBothKindsOfEvent) {
    AttributionEvents::Send(TrackingEvent::ReachedLevel, 7);
    AnalyticsEvents::Log(TrackingEvent::ReachedLevel, 7);
    AnalyticsEvents::Log(TrackingEvent::ClickMenuAd, 0);
    AnalyticsEvents::Log(TrackingEvent::ClickRate, 0); // logs nothing
    const auto lines = Lines(EventFile());
    // Four calls give three lines, since the last one has no analytics event.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "LevelComplete");
    EXPECT_EQ(lines[0]["type"], 4);
    EXPECT_EQ(lines[0]["level"], 7);
    EXPECT_EQ(lines[1]["service"], "analytics");
    EXPECT_EQ(lines[1]["name"], "ReachedLevel");
    EXPECT_EQ(lines[1]["attributes"], nlohmann::json({{"LevleNo:", 7}}));
    EXPECT_EQ(lines[2]["attributes"], nlohmann::json({{"MenuAdClicks:", "MenuAdClick"}}));
}

TEST(JsonLinesFileTest, TheFileStaysBoundedAndKeepsTheLatestLines) {
    TempDir tmp;
    JsonLinesFile file(tmp / "e.jsonl", 1000);
    // A line takes at least 40 bytes even as compact JSON, so 200 of them come to over 8000 bytes
    // and pass the limit of 1000 several times.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(file.Append({{"n", i}, {"text", "an event of some length"}}));
    const auto size = std::filesystem::file_size(tmp / "e.jsonl");
    // file_size throws when the file is missing, so this also proves that older lines were moved
    // to a second file. The limit holds for each file by itself, not for the two together.
    const auto older = std::filesystem::file_size(tmp / "e.jsonl.1");
    EXPECT_LE(size, 1000u);
    EXPECT_LE(older, 1000u);
    const auto lines = Lines(tmp / "e.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["n"], 199);
    // Outside text stays on its line.
    ASSERT_TRUE(file.Append({{"text", "two\nlines \xff"}}));
    // The newline is escaped inside the JSON string, so the record still fills one line. The byte
    // 0xFF is never valid in UTF-8 and comes back as U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(Lines(tmp / "e.jsonl").back()["text"], "two\nlines \xef\xbf\xbd");
}
} // namespace
