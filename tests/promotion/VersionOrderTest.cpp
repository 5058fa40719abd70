#include "promotion/VersionOrder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
TEST(VersionOrderTest, DottedVersionsCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    const Case cases[] = {
        {"1.2", "1.3", -1},
        {"1.3", "1.2", 1},
        {"1.10", "1.9", 1},
        {"1.2", "1.2.0", 0},
        {"2.0.1", "2.0", 1},
        {"0.1.0", "0.1.0", 0},
        {"1.2-beta", "1.2", std::nullopt},
        {"", "1", std::nullopt},
        {"1..2", "1.2", std::nullopt},
        {"v1.2", "1.2", std::nullopt},
        {"1.2.", "1.2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionOrder::Compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}
} // namespace
