#include <gtest/gtest.h>

#include "config/ConfigValueForms.h"

namespace Forms = ConfigValueForms;

namespace {
TEST(ConfigValueForms, AFlagIsOnOnlyForExactlyOne) {
    EXPECT_TRUE(Forms::Flag("1"));
    for (const char* off : {"0", "true", " 1", "1 ", "01", "", "yes"})
        EXPECT_FALSE(Forms::Flag(off)) << '"' << off << '"';
}

TEST(ConfigValueForms, CommaListsKeepBlanksAndEmptyItems) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Forms::CommaList("a,b"), (V{"a", "b"}));
    EXPECT_EQ(Forms::CommaList("a, b"), (V{"a", " b"}));
    EXPECT_EQ(Forms::CommaList("a,"), (V{"a", ""}));
    EXPECT_EQ(Forms::CommaList(",,"), (V{"", "", ""}));
    EXPECT_EQ(Forms::CommaList(""), (V{""}));
}

TEST(ConfigValueForms, UnderscoreNumbersParseEveryItemOrNone) {
    EXPECT_EQ(Forms::UnderscoreNumbers("1_4_5"), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(Forms::UnderscoreNumbers("4"), (std::vector<int>{4}));
    for (const char* bad : {"", "1__4", "1_x", "1_", "1.5_2", "1,4"})
        EXPECT_FALSE(Forms::UnderscoreNumbers(bad).has_value()) << bad;
}

TEST(ConfigValueForms, DigitStringsGiveOneNetworkPerCharacterUnchecked) {
    EXPECT_EQ(Forms::DigitString("201"), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Forms::DigitString("2"), (std::vector<int>{2}));
    // A digit other than 0, 1 or 2 is kept; so is a letter's code distance.
    EXPECT_EQ(Forms::DigitString("07a"), (std::vector<int>{0, 7, 49}));
    EXPECT_FALSE(Forms::DigitString("").has_value());
}

TEST(ConfigValueForms, LinksAreCutAtTheirFirstUnderscore) {
    EXPECT_EQ(Forms::BeforeFirstUnderscore("L1_a"), "L1");
    EXPECT_EQ(Forms::BeforeFirstUnderscore("L2"), "L2");
    EXPECT_EQ(Forms::BeforeFirstUnderscore("_x_y"), "");
}

TEST(ConfigValueForms, RelativePictureAddressesStartFromTheirDocument) {
    struct Case {
        const char* document;
        const char* address;
        const char* resolved;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8000/veldrano.xml", "pictures/a.png", "http://127.0.0.1:8000/pictures/a.png"},
        {"http://127.0.0.1:8000/cfg/main.xml?v=2", "pictures/a.png",
         "http://127.0.0.1:8000/cfg/pictures/a.png"},
        {"http://127.0.0.1:8000/cfg/main.xml", "/top.png", "http://127.0.0.1:8000/top.png"},
        {"http://127.0.0.1:8000", "a.png", "http://127.0.0.1:8000/a.png"},
        {"http://127.0.0.1:8000/x.xml", "https://cdn.example/a.png", "https://cdn.example/a.png"},
        {"", "pictures/a.png", "pictures/a.png"},
        {"http://127.0.0.1:8000/x.xml", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Forms::ResolveAgainst(c.document, c.address), c.resolved)
            << c.document << " + " << c.address;
}
} // namespace
