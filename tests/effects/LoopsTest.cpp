#include "tests/effects/WidgetTest.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/IdleMotion.h"
#include "effects/Pulse.h"
#include "effects/Spread.h"
#include "effects/Wobble.h"
#include "platform/ui/Image.h"

namespace {
class LoopsTest : public WidgetTest {
  protected:
    // Builds so that the settings are in place before the behaviour wakes.
    template <class T, class Setup> static T& Make(Setup setup) {
        // Waking is held back until EndBuild, so setup runs first. Settings assigned after that
        // would miss whatever the behaviour reads as it wakes.
        World::Get().BeginBuild();
        GameObject& o = GameObject::Create("Looping");
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>();
        T& t = o.AddComponent<T>();
        setup(t);
        World::Get().EndBuild();
        return t;
    }
    // Maps an angle from 0..360 to -180..180, so that 350 reads as -10 and minimum and maximum
    // make sense around zero.
    static float SignedZ(const Transform& t) {
        const float z = t.localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(LoopsTest, PulsePulsesBetweenOneAndTargetAndStandsStillWhilePaused) {
    Pulse& pulse = Make<Pulse>([](Pulse& s) {
        s.to = {2, 2, 2};
        s.duration = 0.25f;
    });
    const Transform& tr = pulse.transform();
    Frame();
    // One frame is 1/64 s of a 0.25 s leg, which is 1/16 of the way from 1 to 2.
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.0f + 1.0f / 16.0f) << "advance, then apply";
    int peaks = 0, troughs = 0;
    float prev = tr.localScale().x;
    for (int i = 0; i < 128; ++i) {
        Frame();
        const float x = tr.localScale().x;
        EXPECT_GE(x, 1.0f);
        EXPECT_LE(x, 2.0f);
        // Comparing with the previous sample counts an arrival once, even if the value stays there
        // for several frames. The equality is exact, so the pulse must land on its ends. The 128
        // frames last 2 s, room for about four round trips of 0.5 s.
        if (x == 2.0f && prev != 2.0f) ++peaks;
        if (x == 1.0f && prev != 1.0f) ++troughs;
        prev = x;
    }
    EXPECT_GE(peaks, 3);
    EXPECT_GE(troughs, 3);

    Time::SetTimeScale(0.0f);
    // The reference scale is taken after a frame with stopped time, so it already belongs to the
    // pause.
    Frame();
    const Vector3 frozen = tr.localScale();
    Run(0.5);
    EXPECT_EQ(tr.localScale(), frozen);
}

TEST_F(LoopsTest, WobbleVibratesZeroFiveMinusFiveZeroAndResetRestoresItsSettings) {
    Wobble& shaker = Make<Wobble>([](Wobble& s) {
        s.duration = 0.4f;
        s.delay = 0.3f;
        s.fromAngle = 10.0f;
        s.toAngle = -10.0f;
    });
    const Transform& tr = shaker.transform();
    // The vibration below has a cycle of only 0.02 s. A default frame of about 0.016 s would jump
    // over its peaks, while this step gives eight samples a cycle.
    const double step = 0.0025;
    // Extremes of the angle over `seconds`, in the order they are reached.
    auto record = [&](double seconds) {
        std::vector<float> angles;
        const double end = now + seconds;
        while (now < end) {
            Frame({}, step);
            angles.push_back(SignedZ(tr));
        }
        return angles;
    };
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const auto extremes = [](const std::vector<float>& v) {
        return std::pair(*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    const auto [low0, high0] = extremes(record(0.5));
    EXPECT_NEAR(high0, 10.0f, 1e-3f);
    EXPECT_NEAR(low0, -10.0f, 1e-3f);
    // The configured duration is kept apart, which lets Reset bring it back after ShakeVibrate.
    EXPECT_EQ(shaker.durationOrigin, 0.4f);

    shaker.ShakeVibrate();
    record(0.3); // the pending delay of the old settings
    const std::vector<float> vib = record(0.2);
    const auto [lowV, highV] = extremes(vib);
    EXPECT_NEAR(highV, 5.0f, 1e-3f);
    EXPECT_NEAR(lowV, -5.0f, 1e-3f);
    // Each cycle: up to +5, down to -5, back to 0, and the next one at once.
    std::vector<size_t> peaks;
    for (size_t i = 0; i < vib.size(); ++i)
        if (near(vib[i], 5.0f)) peaks.push_back(i);
    // Guarantees several cycles for the loop below; without it, too few peaks would leave the loop
    // nothing to check.
    ASSERT_GE(peaks.size(), 5u);
    for (size_t k = 1; k < peaks.size(); ++k) {
        const double period = static_cast<double>(peaks[k] - peaks[k - 1]) * step;
        // A cycle may take 8 to 11 steps. Two neighbouring samples at +5 would fail here, so a
        // peak lasts a single sample.
        EXPECT_GE(period, 0.02 - 1e-9);
        EXPECT_LE(period, 0.02 + 3 * step);
        const auto from = vib.begin() + static_cast<long>(peaks[k - 1]);
        const auto to = vib.begin() + static_cast<long>(peaks[k]);
        const auto lowest = std::min_element(from, to);
        EXPECT_NEAR(*lowest, -5.0f, 1e-3f);
        // The search begins at the lowest point, so the zero crossed on the way down from +5 does
        // not count.
        EXPECT_NE(std::find_if(lowest, to, [&](float a) { return near(a, 0.0f); }), to)
            << "back to 0 between cycles";
    }

    shaker.Reset();
    EXPECT_NEAR(extremes(record(1.0)).second, 10.0f, 1e-3f);
    EXPECT_EQ(shaker.delay, 0.3f);

    shaker.Pause();
    // These samples are discarded to let the motion settle; the next half second must then stay at
    // 0.
    record(0.5);
    const auto [lowP, highP] = extremes(record(0.5));
    EXPECT_NEAR(lowP, 0.0f, 1e-3f);
    EXPECT_NEAR(highP, 0.0f, 1e-3f);
}

TEST_F(LoopsTest, SpreadRunsOnceAfterItsDelayOrBackAndForthWhenRepeating) {
    for (const bool repeating : {false, true}) {
        SCOPED_TRACE(repeating);
        SetUp();
        Spread& spread = Make<Spread>([&](Spread& s) {
            s.Duration = 0.5f;
            s.delayStart = 0.25f;
            s.fromScale = 0.5f;
            s.toScale = 1.5f;
            s.fromOpacity = 1.0f;
            s.toOpacity = 0.0f;
            s.repeating = repeating;
        });
        const Transform& tr = spread.transform();
        Frame();
        EXPECT_EQ(tr.localScale(), Vector3(0.5f));
        EXPECT_EQ(spread.image->alpha(), 1.0f);
        // Time adds up over the checks: about 0.22 s lies within the 0.25 s delay, about 0.52 s is
        // in the middle of the run, and about 1.02 s is past its end at 0.75 s.
        Run(0.2);
        EXPECT_EQ(tr.localScale(), Vector3(0.5f)) << "still waiting out delayStart";
        Run(0.3);
        EXPECT_GT(tr.localScale().x, 0.5f);
        EXPECT_LT(tr.localScale().x, 1.5f);
        Run(0.5);
        if (!repeating) {
            EXPECT_TRUE(spread.IsDone());
            // A further second shows that a single run holds its end values and does not start
            // again.
            Run(1.0);
            EXPECT_FLOAT_EQ(tr.localScale().x, 1.5f);
            EXPECT_FLOAT_EQ(spread.image->alpha(), 0.0f);
            EXPECT_TRUE(spread.IsDone());
        } else {
            EXPECT_FALSE(spread.IsDone());
            EXPECT_LT(tr.localScale().x, 1.5f) << "runs back";
            EXPECT_GT(spread.image->alpha(), 0.0f);
            // Starts above toScale so that the first sample replaces it. The 32 frames last 0.5 s,
            // enough to finish the way back.
            float lowest = 2.0f;
            for (int i = 0; i < 32; ++i, Frame())
                lowest = std::min(lowest, tr.localScale().x);
            EXPECT_FLOAT_EQ(lowest, 0.5f) << "all the way back";
        }
    }
}

TEST_F(LoopsTest, IdleMotionSpinsFloatsInAlternatingPairsAndBreathes) {
    IdleMotion& anim = Make<IdleMotion>([](IdleMotion& a) {
        a.isAnimated = true;
        a.isRotating = true;
        a.rotationAngle = {0, 0, 1};
        a.rotationSpeed = 90.0f;
        a.isFloating = true;
        a.floatSpeed = 1.0f;
        a.floatRate = 0.25f;
        a.isScaling = true;
        a.startScale = {1, 1, 1};
        a.endScale = {2, 2, 2};
        a.scaleSpeed = 2.0f;
        a.scaleRate = 0.5f;
    });
    const Transform& tr = anim.transform();
    // 16 frames make one float period: one period up, then two down, two up.
    const float zAtPeriodEnd[] = {16, 0, -16, 0, 16};
    float scaleAtFlip = 0.0f;
    for (int frame = 1; frame <= 80; ++frame) {
        Frame();
        if (frame % 16 == 0) {
            EXPECT_NEAR(tr.position().z, zAtPeriodEnd[frame / 16 - 1], 1e-3f) << frame;
        }
        // A scaleRate of 0.5 s is 32 frames: growth ends here and shrinking lasts until frame 64.
        if (frame == 32) scaleAtFlip = tr.localScale().x;
        if (frame == 64) {
            EXPECT_LT(tr.localScale().x, scaleAtFlip) << "shrank for the next half second";
        }
    }
    EXPECT_GT(scaleAtFlip, 1.5f);

    const Vector3 turned = tr.localRotation() * Vec3::right;
    // 80 frames of 1/64 s at 90 degrees a second make 112.5 degrees. A turned axis is compared
    // because a quaternion and its negative describe the same rotation.
    const Vector3 expected = QuaternionFromEuler({0, 0, 90.0f * 80.0f / 64.0f}) * Vec3::right;
    EXPECT_NEAR(turned.x, expected.x, 1e-3f);
    EXPECT_NEAR(turned.y, expected.y, 1e-3f);

    // The master switch stops the floating although isFloating is still set.
    anim.isAnimated = false;
    const Vector3 pos = tr.position();
    Run(0.5);
    EXPECT_EQ(tr.position(), pos);
}
} // namespace
