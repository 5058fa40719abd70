#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"
#include "tests/support/FrameStepping.h"

using tween::EaseType;
using tween::LoopType;

namespace {
class Tween : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        tween::Install();
    }
    // Binary-exact steps keep the expected values exact.
    static void Frames(int n, double dt = 0.125) { StepFrames(n, dt); }
};

// Asks for the same rotation loop every frame, as an idle effect does.
class LoopEveryFrame : public Behaviour {
  public:
    void Update() override {
        // If an identical request restarted the running tween, the rotation would be thrown back
        // each frame and never get anywhere.
        tween::RotateTo(gameObject(), {0, 60, 0},
                        {.time = 2, .easetype = EaseType::linear, .looptype = LoopType::pingPong});
    }
};

TEST_F(Tween, DelayThenRunFromTheValueReadWhenTheDelayHasPassed) {
    GameObject& o = GameObject::Create("o");
    Frames(1);
    int done = 0;
    tween::ScaleTo(
        o, {1, 1, 1},
        {.time = 0.5f, .delay = 0.25f, .easetype = EaseType::linear, .oncomplete = [&] { ++done; }});
    Frames(1); // 0.125 s of delay
    // Changed during the delay on purpose: the tween must take its start value when the delay
    // ends, not when it was requested.
    o.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(o.transform().localScale().x, 0.5f);
    Frames(1); // delay over: starts from 0.5
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.5f);
    Frames(2); // 0.25 of 0.5 s
    // Halfway through: 0.5 + (1 - 0.5) * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.75f);
    EXPECT_EQ(done, 0);
    Frames(2);
    EXPECT_EQ(o.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(done, 1);
    // Frames after the end must not call back again.
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tween::Count(o), 0);
}

TEST_F(Tween, EndsExactlyOnItsTargetAndCallsBackOnce) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetPosition({0.1f, 0.7f, 3.3f});
    // The start and target have no exact binary form, and easeOutBack overshoots. Plain
    // interpolation could miss the target by a rounding error, yet the comparisons below are
    // exact.
    const Vector3 to{0.3f, 2.4f, -7.7f};
    int done = 0, updates = 0;
    Vector3 atComplete{0};
    tween::MoveTo(o, to,
                  {.time = 0.6f,
                   .easetype = EaseType::easeOutBack,
                   .onupdate = [&] { ++updates; },
                   .oncomplete =
                       [&] {
                           ++done;
                           // Recorded inside the callback to show that the target is already
                           // written when oncomplete runs.
                           atComplete = o.transform().position();
                       }});
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(o.transform().position(), to);
    EXPECT_EQ(atComplete, to);
    EXPECT_EQ(done, 1);
    // 0.6 s at 60 frames a second is 36 frames. The tolerance of 1 is there because 1/60 is not
    // exact in binary, so the end may fall one frame to either side.
    EXPECT_NEAR(updates, 36, 1); // one per frame of the 0.6 s, the last on the target
}

TEST_F(Tween, ValueTweenPassesEveryValueAndTheExactEnd) {
    GameObject& owner = GameObject::Create("owner");
    std::vector<float> seen;
    tween::ValueTo(owner, 2.0f, 4.0f, {.time = 0.5f, .easetype = EaseType::easeInQuad},
                   [&](float v) { seen.push_back(v); });
    Frames(6);
    // Progress is 0.25, 0.5, 0.75 and 1, squared by the curve: 2 + 2 * 0.0625 = 2.125 comes first.
    // The start value 2 is not reported, and the two frames after the end add nothing.
    EXPECT_EQ(seen, (std::vector<float>{2.125f, 2.5f, 3.125f, 4.0f}));
}

TEST_F(Tween, LoopRestartsAndPingPongTurnsBackWithoutEverCompleting) {
    GameObject& owner = GameObject::Create("owner");
    std::vector<float> loop, pingPong;
    int done = 0;
    const auto count = [&] { ++done; };
    tween::ValueTo(
        owner, 0.0f, 1.0f,
        {.time = 0.5f, .easetype = EaseType::linear, .looptype = LoopType::loop, .oncomplete = count},
        [&](float v) { loop.push_back(v); });
    tween::ValueTo(
        owner, 0.0f, 1.0f,
        {.time = 0.5f, .easetype = EaseType::linear, .looptype = LoopType::pingPong, .oncomplete = count},
        [&](float v) { pingPong.push_back(v); });
    Frames(9);
    // At 0.5 s a loop reports the start value 0 instead of 1, while the ping-pong below reaches 1
    // and then walks back, repeating after 1 s.
    EXPECT_EQ(loop, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f}));
    EXPECT_EQ(pingPong, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}));
    EXPECT_EQ(done, 0);
    // Both value tweens are still alive on one owner, so value tweens do not replace each other as
    // moves do.
    EXPECT_EQ(tween::Count(owner), 2);
}

TEST_F(Tween, IgnoreTimeScaleRunsWhilePausedAndScaledTweensWait) {
    GameObject& ui = GameObject::Create("ui");
    GameObject& world = GameObject::Create("world");
    tween::ScaleTo(ui, {2, 2, 2}, {.time = 0.5f, .ignoreTimeScale = true});
    tween::ScaleTo(world, {2, 2, 2}, {.time = 0.5f});
    Time::SetTimeScale(0.0f);
    // One second of real time, twice what the unscaled tween needs, while scaled time stands
    // still.
    Frames(8);
    EXPECT_EQ(ui.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(world.transform().localScale(), Vector3(1, 1, 1));
    Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(world.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(Tween, TheTweenStartedLastReplacesTheRunningOneOfItsKind) {
    GameObject& o = GameObject::Create("o");
    int first = 0, second = 0, chained = 0;
    tween::MoveTo(o, {8, 0, 0}, {.time = 1, .oncomplete = [&] { ++first; }});
    // A scale tween is another kind: untouched by the moves.
    tween::ScaleTo(o, {3, 3, 3}, {.time = 2});
    Frames(2);
    tween::MoveTo(o, {0, 4, 0},
                  {.time = 0.5f, .easetype = EaseType::linear, .oncomplete = [&] { ++second; }});
    // Still waiting out its delay, so it does not end the one above until it starts.
    tween::MoveTo(
        o, {0, 0, 5},
        {.time = 0.25f, .delay = 0.75f, .easetype = EaseType::linear, .oncomplete = [&] { ++chained; }});
    // 0.625 s after the second move began: it ended at 0.5 s, and the delayed one starts only at
    // 0.75 s.
    Frames(5);
    EXPECT_EQ(o.transform().position(), Vector3(0, 4, 0));
    EXPECT_EQ(second, 1);
    // Now 1 s has passed, which is the delay of 0.75 s plus the 0.25 s run.
    Frames(3);
    EXPECT_EQ(o.transform().position(), Vector3(0, 0, 5));
    EXPECT_EQ(chained, 1);
    // A replaced tween is dropped without its oncomplete.
    EXPECT_EQ(first, 0);
    // Brings the total to 18 frames or 2.25 s, past the 2 s of the scale tween.
    Frames(8);
    EXPECT_EQ(o.transform().localScale(), Vector3(3, 3, 3));
}

TEST_F(Tween, IdenticalLoopAskedEveryFrameRunsUndisturbed) {
    GameObject& gem = GameObject::Create("gem");
    gem.AddComponent<LoopEveryFrame>();
    Frames(8); // one second of a 2 s linear turn to 60
    EXPECT_EQ(tween::Count(gem), 1);
    // The first frame only starts the tween, so 8 frames give 7 steps: 0.875 s of 2 s is 26.25
    // degrees.
    EXPECT_NEAR(gem.transform().eulerAngles().y, 30.0f - 60.0f * 0.125f / 2.0f, 1e-2f);
    Frames(12); // 2.5 s after the first run began: on the way back
    // 19 steps are 2.375 s, so the turn back has lasted 0.375 s: 60 - 11.25 = 48.75 degrees.
    EXPECT_NEAR(gem.transform().eulerAngles().y, 60.0f - 60.0f * 0.375f / 2.0f, 1e-2f);
    // A request that differs replaces it.
    gem.GetComponent<LoopEveryFrame>()->SetEnabled(false);
    // Only the time differs from the running loop. The component is switched off first, or its own
    // request would compete with this one on every frame.
    tween::RotateTo(gem, {0, 60, 0},
                    {.time = 4, .easetype = EaseType::linear, .looptype = LoopType::pingPong});
    Frames(2);
    EXPECT_EQ(tween::Count(gem), 1);
}

TEST_F(Tween, RotationTurnsEachAngleTheShortWayAndEndsOnTheGivenAngles) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetLocalEulerAngles({0, 350, 0});
    tween::RotateTo(o, {0, 10, 90}, {.time = 1, .easetype = EaseType::linear, .isLocal = true});
    Frames(4);
    // From 350 to 10 the short way is +20 degrees, so halfway is 360 and not the 180 of a plain
    // blend.
    EXPECT_NEAR(o.transform().localEulerAngles().y, 360.0f, 1e-3f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 45.0f, 1e-3f);
    Frames(4);
    // The end is written as the angles that were given, so y is 10 and not the equivalent 370.
    EXPECT_EQ(o.transform().localEulerAngles(), Vector3(0, 10, 90));
}

TEST_F(Tween, FromFormSetsTheValueAtOnceAndReturnsToTheCurrentOne) {
    GameObject& button = GameObject::Create("button");
    button.transform().SetLocalScale({1.5f, 1.5f, 1});
    tween::ScaleFrom(button, {0, 0, 0}, {.time = 0.5f, .delay = 1.0f, .easetype = EaseType::spring});
    // The from value shows before any frame runs, so the button does not appear at full size
    // during the delay.
    EXPECT_EQ(button.transform().localScale(), Vector3(0, 0, 0));
    Frames(8);
    // One second has passed, which is just the delay, so the scale is still at its start.
    EXPECT_EQ(button.transform().localScale(), Vector3(0, 0, 0));
    Frames(4);
    EXPECT_EQ(button.transform().localScale(), Vector3(1.5f, 1.5f, 1));
}

TEST_F(Tween, ZeroTimeIsDoneAtOnceEvenOnAHiddenObject) {
    GameObject& popup = GameObject::Create("popup");
    GameObject& card = GameObject::Create("card", &popup.transform());
    tween::ScaleTo(card, {1.2f, 0.85f, 1}, {.time = 0.5f});
    Frames(1);
    popup.SetActive(false);
    int done = 0;
    const tween::TweenId id = tween::ScaleTo(
        card, {0, 0, 1}, {.time = 0, .easetype = EaseType::linear, .oncomplete = [&] { ++done; }});
    // No tween is left to refer to, so the id is 0. The callback has already run inside the call,
    // without a frame.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(card.transform().localScale(), Vector3(0, 0, 1));
    // The running scale was ended, so opening again does not resume it.
    popup.SetActive(true);
    Frames(8);
    EXPECT_EQ(card.transform().localScale(), Vector3(0, 0, 1));
}

TEST_F(Tween, HiddenObjectPausesItsTweensAndDestroyedOneDropsThem) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    GameObject& doomed = GameObject::Create("doomed");
    int done = 0;
    tween::MoveTo(child, {4, 0, 0},
                  {.time = 1, .easetype = EaseType::linear, .isLocal = true, .oncomplete = [&] { ++done; }});
    tween::MoveTo(doomed, {4, 0, 0}, {.time = 1, .oncomplete = [&] { ++done; }});
    Frames(4);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 2.0f);
    parent.SetActive(false);
    GameObject::Destroy(doomed);
    // Two seconds, far more than the 0.5 s the child has left, so a tween that kept running would
    // have ended.
    Frames(16);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 2.0f);
    // Only the paused child's tween remains; the destroyed object's is gone.
    EXPECT_EQ(tween::Count(), 1);
    parent.SetActive(true);
    Frames(4);
    EXPECT_EQ(child.transform().localPosition().x, 4.0f);
    // The child's completion alone: dropping a tween does not call oncomplete.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tween::Count(), 0);
}

TEST_F(Tween, CallbacksMayChainAndStop) {
    GameObject& o = GameObject::Create("o");
    int done = 0;
    tween::MoveTo(o, {1, 0, 0},
                  {.time = 0.25f, .oncomplete = [&] {
                       // Starts a tween of the same kind on the same object from within the first
                       // one's completion, so the ending tween must not take the new one down with
                       // it.
                       tween::MoveTo(o, {2, 0, 0}, {.time = 0.25f, .oncomplete = [&] { ++done; }});
                   }});
    GameObject& owner = GameObject::Create("owner");
    int updates = 0;
    tween::ValueTo(owner, 0.0f, 1.0f, {.time = 1, .looptype = LoopType::loop}, [&](float) {
        // Stops the tween from inside its own update callback. The loop would go on without end,
        // so a count of exactly 3 shows that no later call arrives.
        if (++updates == 3) tween::Stop(owner);
    });
    Frames(8);
    EXPECT_EQ(o.transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(tween::Count(), 0);
}
} // namespace
