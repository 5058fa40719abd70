#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/TimedMotion.h"
#include "platform/app/PlayerSettings.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FrameStepping.h"

namespace {
class TimedMotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        owner = &GameObject::Create("owner").AddComponent<Behaviour>();
        target = &GameObject::Create("target");
        graphic = &target->AddComponent<Graphic>();
        rect = &target->AddComponent<RectTransform>();
    }
    static void Frames(int n, double dt = 0.125) { StepFrames(n, dt); }
    SequenceId Run(Sequence s) { return owner->StartSequence(std::move(s)); }
    static bool Running(SequenceId id) { return Scheduler::Get().IsRunning(id); }

    Behaviour* owner = nullptr;
    GameObject* target = nullptr;
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
};

// The flag is held by reference across the wait, so it must outlive the sequence. The time is a
// by-value parameter and lives in the coroutine's own state.
Sequence AfterRealWait(float time, bool& done) {
    co_await TimedMotion::WaitForRealSeconds(time);
    done = true;
}

TEST_F(TimedMotionTest, MoveEndsExactlyOnTargetAndCallsBackInThatStep) {
    struct Case {
        float duration;
        Vector3 to;
    };
    // Binary cannot hold 1/60 s exactly, so the summed steps need not meet either duration. The
    // exact comparisons below hold only if the last step writes the target itself instead of an
    // interpolated point.
    for (const Case& c : {Case{0.4f, {1.5f, 0.3f, -3.3f}}, Case{0.6f, {0.0f, 2.4f, 0.0f}}}) {
        SCOPED_TRACE(c.duration);
        target->transform().SetPosition({0.2f, -1.0f, 0.7f});
        int calls = 0;
        Vector3 atCall{0.0f};
        const SequenceId id = Run(TimedMotion::Move(*target, c.to, c.duration, [&] {
            ++calls;
            // Read inside the callback, this shows that the target is already in place when the
            // callback runs.
            atCall = target->transform().position();
        }));
        EXPECT_EQ(target->transform().position(), Vector3(0.2f, -1.0f, 0.7f)); // first frame: fraction 0
        // 120 frames are 2 s, well past both durations. The cap turns a sequence that never ends
        // into a failed check instead of a hang.
        for (int frame = 0; frame < 120 && Running(id); ++frame)
            Frames(1, 1.0 / 60.0);
        EXPECT_FALSE(Running(id));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(atCall, c.to);
        EXPECT_EQ(target->transform().position(), c.to);
    }
}

// Every routine goes through one script: start at time scale zero, then 2 s of real time against a
// duration of 0.5 s. Those on real time must be finished by then; the others must still show their
// start value and finish once the scale is 1 again.
TEST_F(TimedMotionTest, WhichRoutinesProgressWhileTheTimeScaleIsZero) {
    struct Case {
        const char* name;
        std::function<Sequence()> start;
        std::function<float()> read;
        // Compared only for routines that stand still while paused; the others are checked against
        // endValue alone.
        float startValue;
        float endValue;
        bool runsWhilePaused;
    };
    // The fixture is rebuilt for every case, so the lambdas look the target up when called.
    auto posX = [&] { return target->transform().position().x; };
    auto scaleX = [&] { return target->transform().localScale().x; };
    auto alpha = [&] { return graphic->color.w; };
    auto anchorX = [&] { return rect->anchoredPosition.x; };
    const std::vector<Case> cases = {
        {"Move",
         [&] {
             return TimedMotion::Move(*target, {1, 0, 0}, 0.5f, {});
         },
         posX, 0, 1, false},
        {"MoveLocal",
         [&] {
             return TimedMotion::MoveLocal(*target, {1, 0, 0}, 0.5f, {});
         },
         posX, 0, 1, false},
        // Its last step eases the fraction 1.25 to 0.96875.
        {"Scale",
         [&] {
             return TimedMotion::Scale(target->transform(), {2, 2, 2}, 0.5f);
         },
         scaleX, 1, 1.96875f, false},
        {"FadeOut", [&] { return TimedMotion::FadeOut(*graphic, 0.5f, {}); }, alpha, 1, 0, false},
        {"RotateLocalZ",
         [&] {
             return TimedMotion::RotateLocalZ(*target, {0, 0, 90}, 0.5f);
         },
         [&] { return target->transform().localEulerAngles().z; }, 0, 90, false},
        {"MoveAnchor(rec)",
         [&] {
             return TimedMotion::MoveAnchor(*rect, {1, 0}, 0.5f, {});
         },
         anchorX, 0, 1, false},
        {"MoveAnchor(obj)",
         [&] {
             return TimedMotion::MoveAnchor(*target, {1, 0}, 0.5f);
         },
         anchorX, 0, 1, false},
        {"FadeInCanvas", [&] { return TimedMotion::FadeInCanvas(*target, 0.5f); }, alpha, 0, 1, true},
        {"FadeOutCanvas", [&] { return TimedMotion::FadeOutCanvas(*target, 0.5f); }, alpha, 1, 0, true},
        {"ScaleInCanvas", [&] { return TimedMotion::ScaleInCanvas(*target, 0.5f); }, scaleX, 0, 1, true},
        {"ScaleOutCanvas", [&] { return TimedMotion::ScaleOutCanvas(*target, 0.5f); }, scaleX, 1, 0, true},
        {"StartShakeGO", [&] { return TimedMotion::Shake(*target, 0.3f, 0.5f); }, posX, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        SetUp();
        Time::SetTimeScale(0.0f);
        Frames(1);
        const SequenceId id = Run(c.start());
        Frames(16); // 2 s of real time
        if (c.runsWhilePaused) {
            EXPECT_FALSE(Running(id));
            EXPECT_FLOAT_EQ(c.read(), c.endValue);
        } else {
            EXPECT_TRUE(Running(id));
            EXPECT_FLOAT_EQ(c.read(), c.startValue);
            Time::SetTimeScale(1.0f);
            // Eight frames are 1 s, twice the duration, which leaves room for routines that need a
            // further step after the one that reaches the end.
            Frames(8);
            EXPECT_FALSE(Running(id));
            EXPECT_NEAR(c.read(), c.endValue, 1e-3f);
        }
    }
}

TEST_F(TimedMotionTest, FadeInCanvasStartsFromInvisibleWhateverTheGraphicShowed) {
    graphic->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // Gives the current frame a delta of 0.1 s, which the fade counts in its first step.
    Frames(1, 0.1);
    Run(TimedMotion::FadeInCanvas(*target, 0.5f));
    EXPECT_FLOAT_EQ(graphic->color.w, 0.1f / 0.5f); // the first frame already advanced
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(graphic->color.w, 0.6f);
    // This brings the elapsed time to 0.7 s of 0.5 s, so alpha has to stop at exactly 1 and not
    // run on to 1.4.
    Frames(4, 0.1);
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The last argument is the final alpha: the fade ends at 0.5 and leaves red, green and blue
    // alone.
    Run(TimedMotion::FadeInCanvasTo(*target, 0.2f, 0.5f));
    Frames(4, 0.1);
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(TimedMotionTest, ShakeStaysInRangeAndReturnsToItsStart) {
    GameObject& parent = GameObject::Create("parent");
    // With the parent at x = 10, local and world positions differ, so a shake that mixed the two
    // would miss its start.
    parent.transform().SetPosition({10, 0, 0});
    target->transform().SetParent(&parent.transform());
    target->transform().SetPosition({1, 2, 3});
    const Vector3 start = target->transform().position();
    // The strength is negative here. The range check takes absolute values, so each axis may swing
    // up to 0.5 either way.
    const SequenceId id = Run(TimedMotion::Shake(*target, -0.5f, 0.5f));
    bool moved = false;
    while (Running(id)) {
        const Vector3 offset = target->transform().position() - start;
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(std::fabs(offset[i]), 0.5f + 1e-5f);
        // Without this flag a shake that never moved anything would pass the range check.
        moved |= offset != Vector3(0.0f);
        Frames(1, 1.0 / 60.0);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(target->transform().position(), start);
}

TEST_F(TimedMotionTest, ShakeLeavesItsObjectStillWithReducedMotion) {
    Prefs::OpenInMemory();
    PlayerSettings::SetReducedMotion(true);
    target->transform().SetPosition({1, 2, 3});
    const SequenceId id = Run(TimedMotion::Shake(*target, 0.5f, 0.5f));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(target->transform().position(), Vector3(1, 2, 3));
        Frames(1, 1.0 / 60.0);
    }
    EXPECT_FALSE(Running(id));
}

// The routine notices the switch-off at its next step, not inside SetActive. The count is still 0
// right after the call; one frame later x jumps from 0.5 to 4, the callback runs and the sequence
// ends, long before its 1 s is over.
TEST_F(TimedMotionTest, MoveLocalSnapsAndCallsBackOnceItsObjectIsSwitchedOff) {
    int calls = 0;
    const SequenceId id = Run(TimedMotion::MoveLocal(*target, {4, 0, 0}, 1.0f, [&] { ++calls; }));
    Frames(2); // fractions 0, then 0.125
    EXPECT_FLOAT_EQ(target->transform().localPosition().x, 0.5f);
    target->SetActive(false);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(target->transform().localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Running(id));
}

// Move calls back in the very step that lands on the target, but here the two are a step apart:
// the anchor is exact after the 0.375 s step and the count becomes 1 a frame later.
TEST_F(TimedMotionTest, AnchorCallbackComesOneStepAfterTheLastMove) {
    int calls = 0;
    Run(TimedMotion::MoveAnchor(*rect, {8, -4}, 0.25f, [&] { ++calls; }));
    EXPECT_EQ(rect->anchoredPosition, Vector2(0.0f)); // first frame advanced by the start frame's 0 s
    Frames(3);                                        // elapsed 0.125, 0.25, then 0.375 (> 0.25)
    EXPECT_EQ(rect->anchoredPosition, Vector2(8, -4));
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedMotionTest, ScaleEasesAndStopsShortWhenTheLastFractionPassedOne) {
    int calls = 0;
    Frames(1, 0.3);
    Run(TimedMotion::Scale(target->transform(), {2, 2, 2}, 0.5f, [&] { ++calls; }));
    // The starting frame's 0.3 s gives fraction 0.6, which eases to 1 - 0.5 * 0.8^4 = 0.7952, so x
    // is already 1.7952.
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.0f + TimedMotion::QuartEaseInOut(0.6f));
    Frames(2, 0.3); // fraction 1.2, then the end step: no snap
    // Fraction 1.2 eases to 1 - 0.5 * 0.4^4 = 0.9872 and x stays at 1.9872. Code that needs the
    // exact end scale has to set it afterwards.
    EXPECT_NEAR(target->transform().localScale().x, 1.0f + (1.0f - 0.5f * 0.0256f), 1e-6f);
    EXPECT_LT(target->transform().localScale().x, 2.0f);
    EXPECT_EQ(calls, 1);
}

// The values fit 8t^4 up to one half and 1 - 8(1 - t)^4 after it. Past 1 the curve turns down
// again: 1.1 gives 1 - 8 * 0.0001 = 0.9992, so an overshooting caller ends below its target.
TEST_F(TimedMotionTest, QuartEaseInOutIsNotClamped) {
    EXPECT_FLOAT_EQ(TimedMotion::QuartEaseInOut(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(TimedMotion::QuartEaseInOut(0.25f), 0.03125f);
    EXPECT_FLOAT_EQ(TimedMotion::QuartEaseInOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(TimedMotion::QuartEaseInOut(1.0f), 1.0f);
    EXPECT_NEAR(TimedMotion::QuartEaseInOut(1.1f), 0.9992f, 1e-6f);
}

TEST_F(TimedMotionTest, WaitsAndSingleAxisMoves) {
    // Real time, whatever the time scale; a time <= 0 ends on the first step.
    Time::SetTimeScale(0.0f);
    bool waited = false, instant = false;
    Run(AfterRealWait(0.5f, waited));
    Run(AfterRealWait(0.0f, instant));
    EXPECT_TRUE(instant);
    Frames(3);
    EXPECT_FALSE(waited);
    Frames(1);
    EXPECT_TRUE(waited);
    Time::SetTimeScale(1.0f);

    // SwitchOffAfter and MoveLocalWaiter wait scaled seconds first; the waiter leaves y alone.
    GameObject& other = GameObject::Create("other");
    other.transform().SetLocalPosition({0, 1, 0});
    int calls = 0;
    Frames(1);
    Run(TimedMotion::SwitchOffAfter(*target, 0.25f, [&] { ++calls; }));
    Run(TimedMotion::MoveLocalWaiter(other, {4, 9, 8}, 0.25f, 0.25f));
    Frames(1);
    EXPECT_TRUE(target->activeSelf());
    Frames(1);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other.transform().localPosition(), Vector3(0, 1, 0));
    other.transform().SetLocalPosition({0, 5, 0});
    Frames(3);
    EXPECT_EQ(other.transform().localPosition(), Vector3(4, 5, 8));

    // MoveLocalSpecial moves only y and follows x and z as others set them.
    Run(TimedMotion::MoveLocalSpecial(other, {0, 1, 0}, 0.25f));
    other.transform().SetLocalPosition({7, other.transform().localPosition().y, 7});
    Frames(1);
    EXPECT_EQ(other.transform().localPosition(), Vector3(7, 3, 7));
    Frames(2);
    EXPECT_EQ(other.transform().localPosition(), Vector3(7, 1, 7));
}

// From 350 to 10 the short way is +20 degrees, but the plain difference is -340. A quarter of the
// way is therefore 350 - 85 = 265, not 355.
TEST_F(TimedMotionTest, RotateLocalZTakesThePlainNumbersNotTheShortWay) {
    target->transform().SetLocalEulerAngles({0, 0, 350});
    const SequenceId id = Run(TimedMotion::RotateLocalZ(*target, {0, 0, 10}, 0.5f));
    Frames(1);
    EXPECT_FLOAT_EQ(target->transform().localEulerAngles().z, 350.0f - 340.0f * 0.25f);
    Frames(5);
    EXPECT_FALSE(Running(id));
    EXPECT_EQ(target->transform().localEulerAngles(), Vector3(0, 0, 10));
}

// Such a duration cannot serve as a divisor for the fraction, so these routines must show their
// end state during Run itself.
TEST_F(TimedMotionTest, ZeroOrNegativeDurationShowsTheTargetOnTheFirstStep) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        SetUp();
        Frames(1);
        int calls = 0;
        Run(TimedMotion::Move(*target, {1, 2, 3}, duration, [&] { ++calls; }));
        Run(TimedMotion::Scale(target->transform(), {2, 2, 2}, duration));
        Run(TimedMotion::MoveAnchor(*rect, {5, 6}, duration, [&] { ++calls; }));
        Run(TimedMotion::FadeOut(*graphic, duration, [&] { ++calls; }));
        EXPECT_EQ(target->transform().position(), Vector3(1, 2, 3));
        EXPECT_EQ(target->transform().localScale(), Vector3(2, 2, 2));
        EXPECT_EQ(rect->anchoredPosition, Vector2(5, 6));
        EXPECT_EQ(graphic->color.w, 0.0f);
        // The anchor callback may come later than the move, so the count is read after two more
        // frames. Scale was given no callback, which leaves three. The position is read again to
        // show that later steps do not disturb it.
        Frames(2);
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(target->transform().position(), Vector3(1, 2, 3));
    }
}

TEST_F(TimedMotionTest, ImmediateRoutines) {
    target->transform().SetLocalScale({2, 2, 2});
    TimedMotion::ScaleCanvasNow(*target, 0.5f);
    // Only x takes the given value; y and z become 1, whatever they were before.
    EXPECT_EQ(target->transform().localScale(), Vector3(0.5f, 1, 1));
    graphic->color = {0.1f, 0.2f, 0.3f, 0.7f};
    TimedMotion::FadeOutCanvasNow(*target);
    EXPECT_EQ(graphic->color, Color(0.1f, 0.2f, 0.3f, 0.0f));
    TimedMotion::FadeInCanvasNow(*target);
    EXPECT_EQ(graphic->color, Color(0.1f, 0.2f, 0.3f, 1.0f));
    TimedMotion::MoveAnchorNow(*target, {3, 4});
    EXPECT_EQ(rect->anchoredPosition, Vector2(3, 4));
}
} // namespace
