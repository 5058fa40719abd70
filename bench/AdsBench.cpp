// Steady frames of the home screen and of a run under the autoplay player, headless, with and
// without the ads layer (the hub with its pending delayed calls, the three adapters over their
// simulated networks, the banner) and the services under it (the notification tray checking
// once a second, a reminder scheduled): the cost and the heap use of a frame, with the networks
// filling and with none filling, and with none filling under the program's automation hooks
// without a trace (every ad report and log line goes to a hook that writes nothing).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "ads/AdsHub.h"
#include "app/automation/AdsAutomation.h"
#include "app/automation/AutomationSetup.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/StartupScene.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameState.h"
#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/PushTray.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "screens/HomeScreen.h"

namespace {
constexpr double kStep = 1.0 / 60.0;
int64_t frame = 0;
bool autoplay = false;

void Frame() {
    ++frame;
    Time::Advance(kStep, static_cast<double>(frame) * kStep);
    Input::BeginFrame();
    if (autoplay) AutoPlayer::Step();
    World::Get().Frame();
}

void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kStep); ++i) {
        // The menu's interstitial is closed as soon as it may be, as a player would.
        if (AdOverlay::Showing() && AdOverlay::ShownSeconds() >= AdOverlay::kCloseDelaySeconds)
            AdOverlay::CloseNow();
        Frame();
    }
}

enum Layers { kGameOnly = 0, kAdsFilling = 1, kAdsNotFilling = 2, kAdsNotFillingWithHooks = 3 };

// The game on its home screen, 10 s after launch: through the start-up scene with the ads layer
// and the services (the menu's interstitial seen and closed, the banner up, a reminder scheduled),
// or straight into the game scene as before the layer existed.
void Launch(int layers) {
    const bool withAds = layers != kGameOnly;
    ResetProcessState();
    Log::SetStderrEnabled(false);
    Prefs::OpenInMemory();
    Screen::Set(540, 960);
    Random::InitState(3);
    tween::Install();
    UiEvents::Install();
    RegisterScenes();
    frame = 0;
    autoplay = false;
    AdNetworkSettingsTable table;
    if (layers == kAdsNotFilling || layers == kAdsNotFillingWithHooks)
        for (AdNetworkSettings& n : table)
            n.fill = 0.0f;
    SimulatedAdNetwork::Configure(table);
    if (layers == kAdsNotFillingWithHooks) {
        InstallAutomationHooks();
        InstallAdsAutomation();
    }
    World::Get().LoadSceneNow(withAds ? kStartupSceneName : "Game");
    Seconds(10.0);
}

void Finish() {
    RemoveAdsAutomation();
    RemoveAutomationHooks();
    World::Get().Clear();
    Prefs::Close();
}

void Report(benchmark::State& state, bool withAds) {
    state.counters["tray"] = PushTray::Current() ? 1 : 0;
    state.counters["reminders"] = static_cast<double>(LocalPushService::Current().Notifications().size());
    state.counters["banner"] = AdBannerStrip::Visible() ? 1 : 0;
    state.counters["adShowing"] = AdOverlay::Showing() ? 1 : 0;
    state.counters["ingame"] = GameState::GetState() == GameState::State::Ingame ? 1 : 0;
    state.counters["hub"] = withAds && AdsHub::Current() ? 1 : 0;
    state.counters["hubCallsPending"] = AdsHub::Current() && AdsHub::Current()->IsInvoking() ? 1 : 0;
}

void BM_HomeScreenFrame(benchmark::State& state) {
    const bool withAds = state.range(0) != kGameOnly;
    Launch(static_cast<int>(state.range(0)));
    Report(state, withAds);
    RunFramesCountingAllocations(state, [] { Frame(); });
    Finish();
}
// 20 s of frames: within one banner refresh period and between the hub's delayed steps.
BENCHMARK(BM_HomeScreenFrame)
    ->Arg(kGameOnly)
    ->Arg(kAdsFilling)
    ->Arg(kAdsNotFilling)
    ->Arg(kAdsNotFillingWithHooks)
    ->Iterations(1200);

void BM_RunFrameUnderAutoplay(benchmark::State& state) {
    const bool withAds = state.range(0) != kGameOnly;
    Launch(static_cast<int>(state.range(0)));
    HomeScreen::Current()->StartPlayGame();
    autoplay = true;
    Seconds(30.0); // fill the pools
    Report(state, withAds);
    RunFramesCountingAllocations(state, [] { Frame(); });
    Finish();
}
// 20 s: twenty checks of the tray.
BENCHMARK(BM_RunFrameUnderAutoplay)
    ->Arg(kGameOnly)
    ->Arg(kAdsFilling)
    ->Arg(kAdsNotFilling)
    ->Arg(kAdsNotFillingWithHooks)
    ->Iterations(1200);

// A debug line that no one records (not verbose, no trace, no listener that wants it), with a
// number and a text in it, as the ads and the screens log them every few frames.
void BM_UnrecordedDebugLine(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const int infoUp = Log::AddListener([](std::string_view, std::string_view) {}, Log::Level::Info);
    const std::string placement = "DefaultRewardedVideo";
    int turn = 0;
    RunFramesCountingAllocations(state, [&] {
        Log::Debug("Intesrtitial Count : ", ++turn);
        Log::Debug("vidkit-script: I got RewardedVideoAdClickedEvent, name = ", placement);
    });
    Log::RemoveListener(infoUp);
}
BENCHMARK(BM_UnrecordedDebugLine);
} // namespace
