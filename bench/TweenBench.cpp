// Cost of the tween phase with many tweens running, and its heap use once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"

namespace {
using tween::EaseType;
using tween::LoopType;

double now = 0.0;
// Stops short of running the world, so the caller chooses what follows: tween::Step alone, or a
// whole World frame.
void AdvanceClock() {
    now += 1.0 / 60.0;
    Time::Advance(1.0 / 60.0, now);
    Input::BeginFrame();
}

// Odd indices go under the root and even ones stay at the top level: 1000 objects give 500 of
// each. The root itself is not in the returned list, and the pointers are borrowed from the world.
std::vector<GameObject*> MakeObjects(int n) {
    std::vector<GameObject*> objects;
    GameObject& root = GameObject::Create("root");
    for (int i = 0; i < n; ++i)
        objects.push_back(&GameObject::Create("o", i % 2 ? &root.transform() : nullptr));
    return objects;
}

// Looping move, scale and rotate tweens in turn (half of the objects under a parent).
void StartLoops(const std::vector<GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject& o = *objects[i];
        // Each tween lasts 1 ms longer than the one before, from 1.0 s for object 0 to 1.999 s for
        // object 999, so the loops drift apart and do not all turn round in the same frame.
        const tween::TweenArgs args{.time = 1.0f + 0.001f * static_cast<float>(i),
                                    .easetype = EaseType::easeInOutSine,
                                    .looptype = LoopType::pingPong};
        // With 1000 objects this makes 334 moves, 333 scales and 333 rotations.
        switch (i % 3) {
        case 0:
            tween::MoveTo(o, {1, 2, 3}, args);
            break;
        case 1:
            tween::ScaleTo(o, {2, 2, 2}, args);
            break;
        default:
            tween::RotateTo(o, {0, 90, 0}, args);
            break;
        }
    }
}

// The tween phase alone.
void BM_TweenStep(benchmark::State& state) {
    ResetProcessState();
    tween::Install();
    const auto objects = MakeObjects(static_cast<int>(state.range(0)));
    StartLoops(objects);
    // 120 steps are 2 s of tween time, just over the longest duration of 1.999 s, so the counted
    // frames come after about one full pass of even the slowest loop.
    for (int i = 0; i < 120; ++i) {
        AdvanceClock();
        tween::Step();
    }
    RunFramesCountingAllocations(state, [&] {
        AdvanceClock();
        tween::Step();
    });
    // Read before the reset below. The loops never finish by themselves, so this shows how many
    // tweens the timed frames were carrying.
    state.counters["tweens"] = tween::Count();
    ResetProcessState();
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Short tweens that start the next one from their completion: requests, starts, ends and
// recycling every frame.
void Chain(GameObject& o, int step) {
    // The x target runs 0, 1, 2, 3 and back to 0, so each tween has a different target from the
    // one it follows. The completion captures step by value, because this call has long returned
    // when it runs, and o by reference, so the object must outlive its chain.
    const Vector3 to(static_cast<float>(step % 4), 0, 0);
    tween::MoveTo(o, to, {.time = 0.1f, .easetype = EaseType::easeOutBack, .oncomplete = [&o, step] {
                              Chain(o, step + 1);
                          }});
}

void BM_TweenChurn(benchmark::State& state) {
    ResetProcessState();
    tween::Install();
    const auto objects = MakeObjects(static_cast<int>(state.range(0)));
    // Only the first link is started here; from then on each completion starts the next, and the
    // chains run until the reset.
    for (GameObject* o : objects)
        Chain(*o, 0);
    for (int i = 0; i < 120; ++i) {
        AdvanceClock();
        // A whole world frame, unlike BM_TweenStep, so the timing also covers the rest of the
        // frame's work around the tweens.
        World::Get().Frame();
    }
    RunFramesCountingAllocations(state, [&] {
        AdvanceClock();
        World::Get().Frame();
    });
    ResetProcessState();
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An idle effect asks for the same loop every frame; the identical request is dropped.
void BM_TweenIdenticalLoopRequests(benchmark::State& state) {
    ResetProcessState();
    tween::Install();
    const auto objects = MakeObjects(static_cast<int>(state.range(0)));
    const auto request = [&] {
        for (GameObject* o : objects)
            tween::RotateTo(*o, {0, 60, 0},
                            {.time = 2, .easetype = EaseType::linear, .looptype = LoopType::pingPong});
    };
    // The first round starts the loops and one step gets them under way, so the timed rounds meet
    // tweens that already run.
    request();
    AdvanceClock();
    tween::Step();
    // Neither the clock nor the tweens advance here: only the cost of making and dropping the
    // requests is measured, one per object in each round.
    RunFramesCountingAllocations(state, [&] { request(); });
    ResetProcessState();
}
BENCHMARK(BM_TweenIdenticalLoopRequests)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
