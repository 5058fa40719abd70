#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "platform/io/Digits.h"

namespace {
TEST(Digits, CharactersBecomeTheirCodeMinusThatOfZero) {
    struct Case {
        std::string text;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"2705", {2, 7, 0, 5}}, {"a", {49}}, {"", {}}, {"9 ", {9, -16}}, {"é", {0xE9 - 48}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Digits::StringToIntArray(c.text), c.values) << c.text;
    const char chars[] = {'3', '0', '1'};
    EXPECT_EQ(Digits::CharArrayToIntArray(chars), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(Digits::CharToInt('7'), 7);
}

TEST(Digits, IntToCharTakesTheCharacterOfTheDecimalText) {
    EXPECT_EQ(Digits::IntToChar(305, 1), '0');
    EXPECT_EQ(Digits::IntToChar(305, 2), '5');
    EXPECT_EQ(Digits::IntToChar(-42, 0), '-');
    EXPECT_EQ(Digits::IntToChar(305, 3), '\0');
    EXPECT_EQ(Digits::IntToChar(305, -1), '\0');
}

TEST(Digits, TextsParseAsIntegersOrTheWholeListFails) {
    const std::vector<std::string> good = {"1", "-4", " 5 ", "+7"};
    EXPECT_EQ(Digits::StringArrayToIntArray(good), (std::vector<int>{1, -4, 5, 7}));
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"1", "x"}, {""}, {"1.5"}, {"99999999999"}, {"2 3"}, {"+-1"}})
        EXPECT_FALSE(Digits::StringArrayToIntArray(bad).has_value()) << bad.back();
    EXPECT_EQ(Digits::StringArrayToIntArray(std::vector<std::string>{}), std::vector<int>{});
}

// A comma is the decimal mark here: a parser that followed the locale would read "2.5" wrongly.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(Digits, DecimalsUseTheFixedNotationWhateverTheLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {{"2.5", 2.5f},         {" 30 ", 30.0f},       {"0.25", 0.25f},
                          {"-1.5", -1.5f},       {"2,5", std::nullopt}, {"", std::nullopt},
                          {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e2", 100.0f},
                          {"1.5s", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(Digits::ParseDecimal(c.text), c.value) << c.text;
    std::locale::global(previous);
}
} // namespace
