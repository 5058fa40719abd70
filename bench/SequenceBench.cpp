// Engine overhead per frame: timed sequences, per-frame behaviours, and the heap use of a warm
// frame that runs sequences, delayed calls and tweens together.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"

namespace {
double now = 0.0;
void Frame() {
    now += 1.0 / 60.0;
    Time::Advance(1.0 / 60.0, now);
    Input::BeginFrame();
    World::Get().Frame();
}

Sequence EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Sequence EverySoOften(float seconds, int& counter) {
    for (;;) {
        ++counter;
        co_await WaitSeconds{seconds};
    }
}

// A sequence that ends after a few frames and starts its successor, so frames are taken from
// and returned to the pool all the time. (Clang reads the successor's start as endless recursion;
// it is a new coroutine, started as this one ends.)
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
Sequence ShortLived(Behaviour& owner, int frames, int& counter) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await NextFrame{};
    }
    owner.StartSequence(ShortLived(owner, frames, counter));
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

std::vector<Behaviour*> MakeOwners(int n) {
    std::vector<Behaviour*> owners;
    for (int i = 0; i < n; ++i)
        owners.push_back(&GameObject::Create("owner").AddComponent<Behaviour>());
    return owners;
}

void BM_SequencesNextFrame(benchmark::State& state) {
    ResetProcessState();
    int counter = 0;
    const auto owners = MakeOwners(100);
    for (int i = 0; i < state.range(0); ++i)
        owners[static_cast<size_t>(i) % owners.size()]->StartSequence(EveryFrame(counter));
    for (int i = 0; i < 60; ++i)
        Frame();
    RunFramesCountingAllocations(state, [&] { Frame(); });
    benchmark::DoNotOptimize(counter);
    ResetProcessState();
}
BENCHMARK(BM_SequencesNextFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Half wait for the next frame, half wait 0.05 to 0.5 s of scaled time.
void BM_SequencesMixedWaits(benchmark::State& state) {
    ResetProcessState();
    int counter = 0;
    const auto owners = MakeOwners(100);
    for (int i = 0; i < state.range(0); ++i) {
        Behaviour& owner = *owners[static_cast<size_t>(i) % owners.size()];
        if (i % 2)
            owner.StartSequence(EveryFrame(counter));
        else
            owner.StartSequence(EverySoOften(0.05f * static_cast<float>(1 + i % 10), counter));
    }
    for (int i = 0; i < 60; ++i)
        Frame();
    RunFramesCountingAllocations(state, [&] { Frame(); });
    benchmark::DoNotOptimize(counter);
    ResetProcessState();
}
BENCHMARK(BM_SequencesMixedWaits)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Spinner : public Behaviour {
  public:
    void Update() override { angle += Time::deltaTime(); }
    float angle = 0.0f;
};

void BM_BehaviourUpdates(benchmark::State& state) {
    ResetProcessState();
    for (int i = 0; i < state.range(0); ++i)
        GameObject::Create("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 2; ++i)
        Frame();
    RunFramesCountingAllocations(state, [&] { Frame(); });
    ResetProcessState();
}
BENCHMARK(BM_BehaviourUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Delayed calls that schedule themselves again, by method and by closure.
class Repeater : public Behaviour {
  public:
    void Start() override {
        Invoke(&Repeater::Tick, 0.1f);
        Again();
    }
    void Tick() {
        ++ticks;
        Invoke(&Repeater::Tick, 0.1f);
    }
    void Again() {
        Invoke([this] { Again(); }, 0.15f);
    }
    int ticks = 0;
};

void Chain(GameObject& o, int step) {
    tween::ScaleTo(o, {1.0f + static_cast<float>(step % 2), 1, 1},
                   {.time = 0.2f, .easetype = tween::EaseType::easeOutBack, .oncomplete = [&o, step] {
                        Chain(o, step + 1);
                    }});
}

// Steady play: sequences that end and are replaced, sequences that wait, delayed calls that
// reschedule themselves with a method and with a closure, tweens that end and are replaced.
void BM_SteadyStateAllocations(benchmark::State& state) {
    ResetProcessState();
    tween::Install();
    const std::size_t setupStart = AllocCount();
    int counter = 0;
    const auto owners = MakeOwners(100);
    for (size_t i = 0; i < owners.size(); ++i) {
        Behaviour& owner = *owners[i];
        owner.StartSequence(ShortLived(owner, 3 + static_cast<int>(i % 5), counter));
        owner.StartSequence(EverySoOften(0.1f, counter));
        owner.gameObject().AddComponent<Repeater>();
        Chain(owner.gameObject(), 0);
    }
    for (int i = 0; i < 2400; ++i)
        Frame();
    // Building the objects and warming the pools does allocate: shows that the counter counts.
    state.counters["setup allocs"] = static_cast<double>(AllocCount() - setupStart);
    RunFramesCountingAllocations(state, [&] { Frame(); });
    benchmark::DoNotOptimize(counter);
    ResetProcessState();
}
BENCHMARK(BM_SteadyStateAllocations)->Unit(benchmark::kMicrosecond);
} // namespace
