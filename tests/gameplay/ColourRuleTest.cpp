#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "economy/ThemeLooks.h"
#include "gameplay/GameLook.h"
#include "tests/support/ColourVision.h"

// The colour rule (the ball's colour against the two ways at a corner) must read for players with
// protanopia, deuteranopia or tritanopia and in greyscale, in every theme: the two block colour
// sets, face by face as they are drawn on the road, and the ball's two colours stay clearly apart,
// and their lightness alone tells them apart.
namespace {
using namespace ColourVision;

constexpr double kMinDeltaE = 20.0;
constexpr double kMinLightness = 15.0;

Rgb FromColor(const Color& c) {
    return {c.r, c.g, c.b};
}

struct Pair {
    const char* what;
    Color first, second;
};

// The pairs a player must tell apart in a theme. Blocks sit at road height, where no fog reaches
// them, and the block look is unlit: what is drawn is the face colour itself. Every theme keeps the
// two sets; a theme with sets of its own would list them here.
std::vector<Pair> PairsOf(const ThemeLooks::ThemeLook&) {
    using namespace GameLook;
    return {{"block tops", set1Top, set2Top},
            {"block fronts", set1Front, set2Front},
            {"block lefts", set1Left, set2Left},
            {"balls", ball1, ball2}};
}

struct Apart {
    double deltaE, lightness;
};

Apart Measure(const Color& a, const Color& b, View v) {
    const Lab p = ToLab(Seen(FromColor(a), v)), q = ToLab(Seen(FromColor(b), v));
    return {DeltaE2000(p, q), std::fabs(p.L - q.L)};
}

bool ReadsApart(const Apart& a) {
    return a.deltaE >= kMinDeltaE && a.lightness >= kMinLightness;
}

TEST(ColourVision, DeltaE2000MatchesThePublishedTestPairs) {
    struct Case {
        Lab p, q;
        double expected;
    };
    // Sharma, Wu and Dalal (2005), table 1: pairs 1, 7, 17 and 25.
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(c.q, c.p), c.expected, 1e-4);
    }
}

TEST(ColourVision, TheSimulationsKeepGreysAndWhiteAsTheyAre) {
    for (const View v : kViews) {
        for (const double grey : {0.0, 0.5, 1.0}) {
            const Rgb seen = Seen({grey, grey, grey}, v);
            EXPECT_NEAR(seen.r, grey, 2e-3) << Name(v);
            EXPECT_NEAR(seen.g, grey, 2e-3) << Name(v);
            EXPECT_NEAR(seen.b, grey, 2e-3) << Name(v);
        }
    }
}

TEST(ColourRule, EveryThemeReadsApartInEveryColourVision) {
    for (const ThemeLooks::ThemeLook& theme : ThemeLooks::kThemes) {
        for (const Pair& pair : PairsOf(theme)) {
            for (const View v : kViews) {
                const Apart a = Measure(pair.first, pair.second, v);
                EXPECT_TRUE(ReadsApart(a)) << theme.name << ", " << pair.what << ", " << Name(v)
                                           << ": deltaE " << a.deltaE << ", lightness " << a.lightness;
            }
        }
    }
}

TEST(ColourRule, TheHighContrastLookAndItsMarksReadApartInEveryColourVision) {
    using namespace GameLook;
    const Pair pairs[] = {{"block tops", contrast1Top, contrast2Top},
                          {"block fronts", contrast1Front, contrast2Front},
                          {"block lefts", contrast1Left, contrast2Left},
                          {"balls", contrastBall1, contrastBall2},
                          {"set 1's mark on its top", contrastMark1, contrast1Top},
                          {"set 2's mark on its top", contrastMark2, contrast2Top}};
    for (const Pair& pair : pairs)
        for (const View v : kViews) {
            const Apart a = Measure(pair.first, pair.second, v);
            // Stronger than the rule for the themes: this look is for players who see little colour.
            EXPECT_GE(a.lightness, 3 * kMinLightness) << pair.what << ", " << Name(v);
            EXPECT_TRUE(ReadsApart(a)) << pair.what << ", " << Name(v) << ": deltaE " << a.deltaE;
        }
}

TEST(ColourRule, TwoSetsThatDifferOnlyInHueFailTheCheck) {
    // A red and a green of the same lightness: apart in full colour, not for a deutan player nor
    // in greyscale.
    const Color red{0.80f, 0.30f, 0.30f, 1.0f}, green{0.34f, 0.52f, 0.21f, 1.0f};
    ASSERT_LT(std::fabs(ToLab(FromColor(red)).L - ToLab(FromColor(green)).L), 3.0);
    EXPECT_GE(Measure(red, green, View::Normal).deltaE, kMinDeltaE);
    EXPECT_FALSE(ReadsApart(Measure(red, green, View::Deuteranopia)));
    EXPECT_FALSE(ReadsApart(Measure(red, green, View::Greyscale)));
}

// The figures behind the rule: --gtest_also_run_disabled_tests --gtest_filter=*Figures*
TEST(ColourRule, DISABLED_PrintsTheFigures) {
    const ThemeLooks::ThemeLook& theme = ThemeLooks::kThemes[0];
    for (const Pair& pair : PairsOf(theme)) {
        std::printf("%-13s", pair.what);
        for (const View v : kViews) {
            const Apart a = Measure(pair.first, pair.second, v);
            std::printf("  %s dE %5.1f dL %5.1f", Name(v), a.deltaE, a.lightness);
        }
        std::printf("\n");
    }
}
} // namespace
