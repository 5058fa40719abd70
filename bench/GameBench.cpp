// The game scene under the autoplay player, headless: cost and heap use of a steady frame, and
// the resident size over a long run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "AllocCounter.h"
#include "app/scenes/Scenes.h"
#include "economy/DailyBonusRule.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BallRunner.h"
#include "gameplay/PlayField.h"
#include "platform/app/WallClock.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "popups/PopupsHub.h"
#include "screens/HomeScreen.h"
#include "screens/UiRoot.h"

namespace {
// Runs on across StartGame calls, while corners starts again from zero.
double now = 0.0;
int corners = 0;

// The clock and the input move on before the autoplayer steps, and the world runs last, so it
// works with this frame's time and with what the autoplayer has just done.
void Frame(double dt) {
    now += dt;
    Time::Advance(dt, now);
    Input::BeginFrame();
    AutoPlayer::Step();
    World::Get().Frame();
}

void StartGame() {
    ResetProcessState();
    Log::SetStderrEnabled(false);
    Prefs::OpenInMemory();
    // A player past the welcome bonus with today's daily bonus taken: taps steer from the start.
    Prefs::SetString(PopupsHub::kDefaultWelcomeKey, "Off");
    Prefs::SetString(DailyBonusRule::kLastClaimKey,
                     WallClock::FormatIso(WallClock::Now() - std::chrono::hours(1)));
    Screen::Set(540, 960);
    Random::InitState(3);
    tween::Install();
    UiEvents::Install();
    RegisterScenes();
    World::Get().LoadSceneNow("Game");
    Frame(1.0 / 60.0);
    HomeScreen::Current()->StartPlayGame();
    corners = 0;
    BallRunner::onStretch = [] { ++corners; };
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    // For a line such as "VmRSS:   5120 kB" the six-character label is cut off, and stol skips the
    // blanks and stops at the unit, giving 5120. The result is 0 where the file or the line does
    // not exist.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_GameFrameUnderAutoplay(benchmark::State& state) {
    StartGame();
    // 3600 frames are one minute of game time.
    for (int i = 0; i < 60 * 60; ++i)
        Frame(1.0 / 60.0); // fill the pools
    RunFramesCountingAllocations(state, [] { Frame(1.0 / 60.0); });
    // A value of 1 says the run had ended by the last frame, so the figures are not purely those
    // of play.
    state.counters["dead"] = PlayField::Current()->ballRunner->isDead ? 1 : 0;
    World::Get().Clear();
}
BENCHMARK(BM_GameFrameUnderAutoplay);

// 100,000 corners on a coarse step: the resident size must stay flat.
void BM_GameMemoryOverLongRun(benchmark::State& state) {
    for (auto _ : state) {
        StartGame();
        while (corners < 1000)
            Frame(0.05);
        // The first reading waits for 1000 corners, so the growth of a starting game is not
        // mistaken for a leak. Steps of 0.05 s need a third of the frames that 60 a second would.
        const long at1000 = ResidentKiB();
        while (corners < 100000)
            Frame(0.05);
        const long at100000 = ResidentKiB();
        state.counters["rssKiB@1000"] = static_cast<double>(at1000);
        state.counters["rssKiB@100000"] = static_cast<double>(at100000);
        state.counters["growthKiB"] = static_cast<double>(at100000 - at1000);
        state.counters["objects"] = static_cast<double>(World::Get().objects().size());
        state.counters["dead"] = PlayField::Current()->ballRunner->isDead ? 1 : 0;
        World::Get().Clear();
    }
}
BENCHMARK(BM_GameMemoryOverLongRun)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
