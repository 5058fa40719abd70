// The two remote configuration documents: any bytes parse (or are refused with the parser's
// words), and both readers run on what the parser kept, as the start-up runs them on a server's
// copy or a broken built-in one. A reading either has every required item or stops at the first
// it lacks, names it in one short printable warning, and reads nothing after it; a number outside
// its range is left out with a warning of its own while the reading goes on, so every number read
// lies in its range; a relative picture address stays on the document's server.
//
// One target feeds both readers: they share the tree, the value forms and the reader, a document
// made for one is a document lacking items for the other, and the main reading depends on what the
// per-game one gave (its menu ad and strip win), which the same bytes supply here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "config/ConfigReading.h"
#include "config/ConfigTree.h"

namespace {
constexpr std::string_view kBase = "https://config.veldrano.example/ads/veldrano.xml";
constexpr std::string_view kServer = "https://config.veldrano.example/";

template <typename Items> void CheckReading(const ConfigReadingOf<Items>& r) {
    fuzz::Expect(r.complete == r.stoppedAt.empty(), "a reading is complete or names where it stopped");
    size_t warnings = 0;
    for (const ConfigLogLine& line : r.log) {
        fuzz::Expect(fuzz::PrintableLine(line.text), "a log line is one printable line");
        fuzz::Expect(line.text.size() < 300, "a log line is short");
        // Numbers out of range are the only warnings that do not stop the reading.
        if (line.warning && line.text.find("; the built-in value stays") == std::string::npos) ++warnings;
    }
    if (r.complete) {
        fuzz::Expect(warnings == 0, "a complete reading warns of nothing but numbers out of range");
    } else {
        fuzz::Expect(warnings == 1, "an incomplete reading warns once");
        fuzz::Expect(r.log.back().warning && r.log.back().text.find(r.stoppedAt) != std::string::npos,
                     "the last line names the item that stopped the reading");
    }
}

template <typename T>
void CheckRange(const std::optional<T>& value, ConfigRanges::Range<T> range, const char* what) {
    if (value) fuzz::Expect(range.Holds(*value), what);
}
template <typename T>
void CheckRange(const std::optional<std::vector<T>>& values, ConfigRanges::Range<T> range, const char* what) {
    if (values)
        for (const T v : *values)
            fuzz::Expect(range.Holds(v), what);
}

void CheckPictures(const std::optional<std::vector<std::string>>& urls) {
    if (!urls) return;
    for (const std::string& url : *urls) {
        const bool asWritten = url.empty() || url.find("://") != std::string::npos;
        fuzz::Expect(asWritten || url.rfind(kServer, 0) == 0, "a relative picture stays on the server");
    }
}

void CheckMenuAd(const MenuAdItems& m) {
    CheckPictures(m.pictureUrls);
    if (m.storeLinks) {
        fuzz::Expect(m.pictureUrls && m.version, "the links come after the pictures and the version");
        fuzz::Expect(m.storeLinks->size() == m.pictureUrls->size(), "one store link per picture");
        for (const std::string& link : *m.storeLinks)
            fuzz::Expect(link.find('_') == std::string::npos, "a store link is cut at its underscore");
    }
}

void CheckMoreGames(const MoreGamesItems& m) {
    CheckPictures(m.pictureUrls);
    if (m.storeLinks) fuzz::Expect(m.pictureUrls && m.version, "the lists come in their order");
}

GameConfigReading ReadGame(const ConfigTree& tree, const ConfigReadContext& context) {
    int menuAdSteps = 0, orderSteps = 0, stripSteps = 0;
    const GameConfigReading r =
        ReadGameConfig(tree, context, [&](ConfigStep step, const GameConfigItems& items) {
            switch (step) {
            case ConfigStep::MenuAdRead:
                ++menuAdSteps;
                fuzz::Expect(items.menuAd && *items.menuAd && items.menuAdLists.storeLinks.has_value(),
                             "the menu ad is chosen from a whole menuad item that is on");
                break;
            case ConfigStep::AdOrdersRead:
                ++orderSteps;
                fuzz::Expect(items.interstitialOrder.has_value() == items.rewardVideoOrder.has_value() &&
                                 !items.moreGames,
                             "the first ads are asked for once both orders are read (or both left out of "
                             "range), before the strip");
                break;
            case ConfigStep::MoreGamesRead:
                ++stripSteps;
                fuzz::Expect(items.moreGames && *items.moreGames && items.moreGamesLists.storeLinks,
                             "the strip is built from a whole minimoregames item that is on");
                break;
            case ConfigStep::PushIdRead:
                fuzz::Expect(false, "the per-game document has no push id");
                break;
            }
        });
    CheckReading(r);
    const GameConfigItems& g = r.items;
    fuzz::Expect(menuAdSteps <= 1 && orderSteps <= 1 && stripSteps <= 1, "each step comes at most once");
    // The strip's flag is the item after the orders: the reading got past them when it was read.
    const bool pastOrders = g.interstitialOrder || g.moreGames || r.stoppedAt == "minimoregames/isneed";
    fuzz::Expect(orderSteps == (pastOrders ? 1 : 0), "the orders' step follows their reading");
    CheckRange(g.interstitialPages, ConfigRanges::kPage, "a page is in range");
    CheckRange(g.interstitialOrder, ConfigRanges::kNetwork, "an order names only networks there are");
    CheckRange(g.rewardVideoOrder, ConfigRanges::kNetwork, "an order names only networks there are");
    CheckRange(g.rateLevels, ConfigRanges::kGamesPlayed, "a level is in range");
    CheckRange(g.shareLevels, ConfigRanges::kGamesPlayed, "a level is in range");
    CheckRange(g.rateReward, ConfigRanges::kReward, "a reward is in range");
    CheckRange(g.shareReward, ConfigRanges::kReward, "a reward is in range");
    CheckRange(g.adToAdDelay, ConfigRanges::kDelay, "a delay is in range");
    CheckRange(g.gameOverAdDelay, ConfigRanges::kDelay, "a delay is in range");
    CheckRange(g.levelFailedAdDelay, ConfigRanges::kDelay, "a delay is in range");
    fuzz::Expect(g.interstitialOrder.has_value() == g.rewardVideoOrder.has_value(), "both orders or neither");
    fuzz::Expect(!g.interstitialOrder || !g.interstitialOrder->empty(), "an order names a network");
    // The last item is the level-failed delay: read, or left out of range by a complete reading.
    const bool lastLeftOut =
        r.complete && !r.log.empty() && r.log.back().text.find("addelay/addelay_lf") != std::string::npos;
    fuzz::Expect(r.complete == (g.levelFailedAdDelay.has_value() || lastLeftOut),
                 "only a complete reading reaches its end");
    if (g.menuAd && !*g.menuAd) fuzz::Expect(!g.menuAdLists.pictureUrls, "a menu ad that is off is not read");
    if (g.moreGames && !*g.moreGames)
        fuzz::Expect(!g.moreGamesLists.version, "a strip that is off is not read");
    if (g.ratePrompt && !*g.ratePrompt) fuzz::Expect(!g.rateLevels, "a prompt that is off is not read");
    CheckMenuAd(g.menuAdLists);
    CheckMoreGames(g.moreGamesLists);
    return r;
}

void ReadMain(const ConfigTree& tree, const ConfigReadContext& context) {
    int pushSteps = 0;
    const MainConfigReading r =
        ReadMainConfig(tree, context, [&](ConfigStep step, const MainConfigItems& items) {
            fuzz::Expect(step != ConfigStep::AdOrdersRead, "the main document has no ad orders");
            if (step == ConfigStep::PushIdRead) {
                ++pushSteps;
                fuzz::Expect(items.pushAppId.has_value(), "the push step carries the id");
            }
            if (step == ConfigStep::MenuAdRead)
                fuzz::Expect(!context.gameMenuAd, "the per-game menu ad wins");
            if (step == ConfigStep::MoreGamesRead)
                fuzz::Expect(!context.gameMoreGames, "the per-game strip wins");
        });
    CheckReading(r);
    const MainConfigItems& m = r.items;
    fuzz::Expect(pushSteps == (m.pushAppId ? 1 : 0), "the push step follows the id's reading");
    if (context.gameMenuAd)
        fuzz::Expect(!m.menuAd && !m.menuAdLists.pictureUrls, "the per-game menu ad wins");
    if (context.gameMoreGames)
        fuzz::Expect(!m.moreGames && !m.moreGamesLists.version, "the per-game strip wins");
    fuzz::Expect(!m.promoCodes || (m.promoCodesOn && *m.promoCodesOn), "codes only when they are on");
    CheckMenuAd(m.menuAdLists);
    CheckMoreGames(m.moreGamesLists);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ConfigTree tree;
    const ConfigParse parsed = tree.Parse(text);
    fuzz::Expect(parsed.wellFormed == parsed.description.empty(), "a refusal says why");

    // Portrait, no per-game menu ad or strip; then landscape with the per-game reading's own.
    ConfigReadContext first;
    first.baseUrl = kBase;
    first.portrait = true;
    first.categoryName = "Casual";
    first.identifier = "com.veldrano.game";
    ReadMain(tree, first);
    const GameConfigReading game = ReadGame(tree, first);

    ConfigReadContext second = first;
    second.portrait = false;
    second.categoryName = "Racing";
    second.gameMenuAd = game.items.menuAd.value_or(false);
    second.gameMoreGames = game.items.moreGames.value_or(false);
    ReadGame(tree, second);
    ReadMain(tree, second);
    return 0;
}
