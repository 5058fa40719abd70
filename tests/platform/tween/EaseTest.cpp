/*
 * Checks the easing function against a table of expected values, with one row per curve and three
 * sample points: start, middle and end. The middle value tells the in, out and in-out variants of
 * a family apart, since their end points agree. A new curve needs only a new row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using tween::Ease;
using tween::EaseType;

namespace {
struct EaseCase {
    const char* name;
    EaseType type;
    // Every row starts at 0, and every row but punch ends at 1. The middle may lie outside 0 to 1,
    // because the back, elastic, spring and punch curves overshoot. In and out variants mirror
    // each other: easeInQuad gives 0.5 * 0.5 = 0.25 and easeOutQuad 1 - 0.25 = 0.75.
    float at0, atHalf, at1;
};

// Known values of the curves at 0, 0.5 and 1.
const EaseCase kCases[] = {
    {"linear", EaseType::linear, 0, 0.5f, 1},
    {"easeInQuad", EaseType::easeInQuad, 0, 0.25f, 1},
    {"easeOutQuad", EaseType::easeOutQuad, 0, 0.75f, 1},
    {"easeInOutQuad", EaseType::easeInOutQuad, 0, 0.5f, 1},
    {"easeInCubic", EaseType::easeInCubic, 0, 0.125f, 1},
    {"easeOutCubic", EaseType::easeOutCubic, 0, 0.875f, 1},
    {"easeInOutCubic", EaseType::easeInOutCubic, 0, 0.5f, 1},
    {"easeInQuart", EaseType::easeInQuart, 0, 0.0625f, 1},
    {"easeOutQuart", EaseType::easeOutQuart, 0, 0.9375f, 1},
    {"easeInOutQuart", EaseType::easeInOutQuart, 0, 0.5f, 1},
    {"easeInQuint", EaseType::easeInQuint, 0, 0.03125f, 1},
    {"easeOutQuint", EaseType::easeOutQuint, 0, 0.96875f, 1},
    {"easeInOutQuint", EaseType::easeInOutQuint, 0, 0.5f, 1},
    {"easeInSine", EaseType::easeInSine, 0, 0.2928932f, 1},   // 1 - cos(pi/4)
    {"easeOutSine", EaseType::easeOutSine, 0, 0.7071068f, 1}, // sin(pi/4)
    {"easeInOutSine", EaseType::easeInOutSine, 0, 0.5f, 1},
    {"easeInExpo", EaseType::easeInExpo, 0, 0.03125f, 1},   // 2^-5
    {"easeOutExpo", EaseType::easeOutExpo, 0, 0.96875f, 1}, // 1 - 2^-5
    {"easeInOutExpo", EaseType::easeInOutExpo, 0, 0.5f, 1},
    {"easeInCirc", EaseType::easeInCirc, 0, 0.1339746f, 1},   // 1 - sqrt(3/4)
    {"easeOutCirc", EaseType::easeOutCirc, 0, 0.8660254f, 1}, // sqrt(3/4)
    {"easeInOutCirc", EaseType::easeInOutCirc, 0, 0.5f, 1},
    {"easeInBounce", EaseType::easeInBounce, 0, 0.234375f, 1},
    {"easeOutBounce", EaseType::easeOutBounce, 0, 0.765625f, 1},
    {"easeInOutBounce", EaseType::easeInOutBounce, 0, 0.5f, 1},
    {"easeInBack", EaseType::easeInBack, 0, -0.0876975f, 1},
    {"easeOutBack", EaseType::easeOutBack, 0, 1.0876975f, 1},
    {"easeInOutBack", EaseType::easeInOutBack, 0, 0.5f, 1},
    {"easeInElastic", EaseType::easeInElastic, 0, -0.015625f, 1},
    {"easeOutElastic", EaseType::easeOutElastic, 0, 1.015625f, 1},
    {"easeInOutElastic", EaseType::easeInOutElastic, 0, 0.5f, 1},
    {"spring", EaseType::spring, 0, 1.0510158f, 1},
    {"punch", EaseType::punch, 0, -0.0270633f, 0}, // an impulse that dies back to 0
};
} // namespace

TEST(Ease, EveryCurveAtZeroHalfAndOne) {
    for (const EaseCase& c : kCases) {
        // Names the curve in a failure message, as the loop would otherwise hide which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Ease(c.type, 0.0f), c.at0, 1e-6f);
        // Looser than at the ends, because the irrational middle values in the table are rounded
        // to seven decimals.
        EXPECT_NEAR(Ease(c.type, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(Ease(c.type, 1.0f), c.at1, 1e-6f);
    }
}
