// The themes' running costs: one frame of each ambient effect, and a change of theme on the full
// game scene (material copy, backdrop mesh, the fog of every renderer).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "app/scenes/Scenes.h"
#include "economy/ThemeApplier.h"
#include "economy/ThemeShop.h"
#include "gameplay/AmbientParticles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "popups/ThemePanel.h"

namespace {
// Running total of game time handed to Time::Advance. Nothing here sets it back, so it keeps
// growing from one effect kind to the next.
double now = 0.0;

void Frame() {
    now += 1.0 / 60.0;
    Time::Advance(1.0 / 60.0, now);
    Input::BeginFrame();
    World::Get().Frame();
}

void BM_AmbientEffectFrame(benchmark::State& state) {
    ResetProcessState();
    Screen::Set(540, 960);
    // The camera object comes first because the effect is created as a child of its transform.
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 13.0f;
    World::Get().BeginBuild(); // the effect wakes with its settings in place
    GameObject& fxObj = GameObject::Create("Effect", &cam.transform());
    AmbientParticles& fx = fxObj.AddComponent<AmbientParticles>();
    // Indexed by the benchmark argument, as kind is: 0 gives 34 particles, 1 gives 60, 2 gives 26.
    // A further Arg needs a further entry, or the read runs past the array.
    const int counts[] = {34, 60, 26};
    fx.kind = static_cast<AmbientParticles::Kind>(state.range(0));
    fx.count = counts[state.range(0)];
    World::Get().EndBuild();
    // One second of frames before the counting starts, so the cost of getting going stays out of
    // the result.
    for (int i = 0; i < 60; ++i)
        Frame();
    RunFramesCountingAllocations(state, Frame);
    state.counters["particles"] = fx.particleCount();
    World::Get().Clear();
}
BENCHMARK(BM_AmbientEffectFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind");

void BM_ThemeChangeOnTheGameScene(benchmark::State& state) {
    ResetProcessState();
    Log::SetStderrEnabled(false);
    Prefs::OpenInMemory();
    Prefs::SetString(ThemeShop::OwnershipKey(), "111111111");
    Screen::Set(540, 960);
    tween::Install();
    UiEvents::Install();
    RegisterScenes();
    World::Get().LoadSceneNow("Game");
    for (int i = 0; i < 30; ++i)
        Frame();
    int theme = 0;
    for (auto _ : state) {
        theme = (theme + 1) % ThemePanel::kThemeCount;
        ThemePanel::Current()->SelectTheme(theme);
    }
    World::Get().Clear();
    Prefs::Close();
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ThemeChangeOnTheGameScene);
} // namespace
