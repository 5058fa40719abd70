#include "tests/config/ConfigTestSupport.h"

#include <functional>

#include "config/ConfigReading.h"
#include "config/ConfigTree.h"

namespace {
ConfigReadContext Context() {
    ConfigReadContext c;
    c.baseUrl = "https://config.example/ads/veldrano.xml";
    c.categoryName = "Casual";
    c.identifier = "com.veldrano.game";
    return c;
}

GameConfigReading ReadGame(const std::string& text, const GameConfigSteps& steps = {}) {
    ConfigTree tree;
    EXPECT_TRUE(tree.Parse(text).wellFormed);
    return ReadGameConfig(tree, Context(), steps);
}

bool PrintableLine(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

// A value that does not read stops the reading with one warning; the value is quoted only as a
// short printable excerpt, so a document cannot write lines of its own into the log.
TEST(ConfigReading, AnUnreadableValueIsQuotedAsAShortPrintableExcerpt) {
    struct Case {
        const char* element;
        const char* attribute;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"popup_rate", "ratelevels", "4\nConfig: main document read from the server"},
        {"popup_rate", "raterreward", std::string(5000, '9') + "x"},
        {"addelay", "addelay_lf", "1\r\x01\x7f\xc3\xa9"},
    };
    for (const Case& c : cases) {
        const GameConfigReading r =
            ReadGame(ConfigDoc("veldrano").Set(c.element, c.attribute, c.value).Text());
        const std::string item = std::string(c.element) + "/" + c.attribute;
        EXPECT_FALSE(r.complete) << item;
        EXPECT_EQ(r.stoppedAt, item);
        ASSERT_EQ(r.log.size(), 1u) << item;
        const ConfigLogLine& line = r.log.front();
        EXPECT_TRUE(line.warning);
        EXPECT_NE(line.text.find(item), std::string::npos) << line.text;
        EXPECT_TRUE(PrintableLine(line.text)) << line.text;
        EXPECT_LT(line.text.size(), 200u) << item;
    }
    // A short printable value is quoted whole.
    const GameConfigReading r =
        ReadGame(ConfigDoc("veldrano").Set("popup_rate", "raterreward", "lots").Text());
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log.front().text.find("(\"lots\")"), std::string::npos) << r.log.front().text;
}

// A number out of its range keeps the built-in value: a warning quotes it, and the reading goes on.
TEST(ConfigReading, ANumberOutsideItsRangeKeepsTheBuiltInValueAndTheReadingGoesOn) {
    using Items = GameConfigItems;
    const auto delay = [](const Items& g) { return g.adToAdDelay.has_value(); };
    const auto gameOver = [](const Items& g) { return g.gameOverAdDelay.has_value(); };
    const auto failed = [](const Items& g) { return g.levelFailedAdDelay.has_value(); };
    const auto pages = [](const Items& g) { return g.interstitialPages.has_value(); };
    const auto levels = [](const Items& g) { return g.rateLevels.has_value(); };
    const auto reward = [](const Items& g) { return g.rateReward.has_value(); };
    const auto shareReward = [](const Items& g) { return g.shareReward.has_value(); };
    const auto shareLevels = [](const Items& g) { return g.shareLevels.has_value(); };
    // Both orders or neither.
    const auto orders = [](const Items& g) { return g.interstitialOrder && g.rewardVideoOrder; };
    struct Case {
        const char* element;
        const char* attribute;
        const char* value;
        std::function<bool(const Items&)> read;
        bool taken;
    };
    const Case cases[] = {
        {"addelay", "adtoaddelay", "-1", delay, false},
        {"addelay", "addelay_lc", "3.4e38", gameOver, false},
        {"addelay", "addelay_lf", "600", failed, true},
        {"addelay", "addelay_lf", "0", failed, true},
        {"adcanshow", "showpages", "1_101", pages, false},
        {"popup_rate", "ratelevels", "0_4", levels, false},
        {"popup_rate", "raterreward", "10001", reward, false},
        {"popup_share", "sharereward", "-15", shareReward, false},
        {"popup_share", "sharelevels", "100000", shareLevels, true},
        {"adrotation", "adrotationorder_interstitial", "013", orders, false},
        {"adrotation", "adrotationorder_rewardvideo", "2:1", orders, false},
        {"adrotation", "adrotationorder_rewardvideo", "2110", orders, true},
    };
    for (const Case& c : cases) {
        const std::string item = std::string(c.element) + "/" + c.attribute;
        const GameConfigReading r =
            ReadGame(ConfigDoc("veldrano").Set(c.element, c.attribute, c.value).Text());
        SCOPED_TRACE(item + "=" + c.value);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(c.read(r.items), c.taken);
        // The reading went on past it to the last item.
        EXPECT_TRUE(failed(r.items) || item == "addelay/addelay_lf");
        if (c.taken) {
            EXPECT_TRUE(r.log.empty());
            continue;
        }
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_TRUE(r.log[0].warning);
        EXPECT_NE(r.log[0].text.find(item + " \"" + c.value + "\" is outside"), std::string::npos)
            << r.log[0].text;
        EXPECT_NE(r.log[0].text.find("the built-in value stays"), std::string::npos) << r.log[0].text;
    }
}

// The steps come in the document's order, each with exactly what was read before it.
TEST(ConfigReading, StepsComeInTheDocumentsOrderWithWhatWasReadBeforeThem) {
    ConfigDoc doc("veldrano");
    doc.Set("menuad", "isneed", "1")
        .Set("menuad", "menuadimglink_port", "p/a.png,/b.png")
        .Set("menuad", "menuadversion", "2")
        .Set("menuad", "imglinkto", "L1_x,L2,L3")
        .Set("minimoregames", "isneed", "1")
        .Set("minimoregames", "minimoregamesversion", "5")
        .Set("minimoregames", "imglinks", "t/a.png")
        .Set("minimoregames", "imglinksto", "https://s.example/?id=a");
    std::vector<ConfigStep> steps;
    const GameConfigReading r = ReadGame(doc.Text(), [&](ConfigStep step, const GameConfigItems& items) {
        steps.push_back(step);
        if (step == ConfigStep::MenuAdRead) {
            EXPECT_EQ(items.menuAdLists.storeLinks, (std::vector<std::string>{"L1", "L2"}));
            EXPECT_FALSE(items.interstitialPages);
        }
        if (step == ConfigStep::AdOrdersRead) {
            EXPECT_EQ(items.rewardVideoOrder, (std::vector<int>{2, 0, 1}));
            EXPECT_FALSE(items.moreGames);
        }
        if (step == ConfigStep::MoreGamesRead) {
            EXPECT_FALSE(items.ratePrompt);
        }
    });
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(steps, (std::vector<ConfigStep>{ConfigStep::MenuAdRead, ConfigStep::AdOrdersRead,
                                              ConfigStep::MoreGamesRead}));
    EXPECT_EQ(r.items.menuAdLists.pictureUrls, (std::vector<std::string>{"https://config.example/ads/p/a.png",
                                                                         "https://config.example/b.png"}));
    EXPECT_EQ(r.items.moreGamesLists.pictureUrls,
              std::vector<std::string>{"https://config.example/ads/t/a.png"});
}

// The main document's reading: the disabled strip is said once, and nothing is read after a stop.
TEST(ConfigReading, TheMainReadingSaysADisabledStripAndStopsAtAMissingPushId) {
    ConfigTree tree;
    ASSERT_TRUE(
        tree.Parse(ConfigDoc("main").Set("minimoregames", "mmgdisabledgames", "com.veldrano.game").Text())
            .wellFormed);
    MainConfigReading r = ReadMainConfig(tree, Context());
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_FALSE(r.log.front().warning);
    EXPECT_EQ(r.log.front().text, "MMG DISABLES FOR THIS GAME");
    EXPECT_FALSE(r.items.moreGamesLists.version);

    ASSERT_TRUE(tree.Parse(ConfigDoc("main").Remove("OneSignalIds").Text()).wellFormed);
    r = ReadMainConfig(tree, Context());
    EXPECT_EQ(r.stoppedAt, "OneSignalIds/OneSignalId_Casual");
    EXPECT_TRUE(r.items.promoCodesOn);
    EXPECT_FALSE(r.items.promoCodes);
    EXPECT_FALSE(r.items.moreGames);
}
} // namespace
