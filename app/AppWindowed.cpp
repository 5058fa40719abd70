#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "app/App.h"
#include "app/Options.h"
#include "app/scenes/StartupScene.h"
#include "app/scenes/WindowIcon.h"
#include "gameplay/GameState.h"
#include "platform/ads/AdOverlay.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/FatalError.h"
#include "platform/app/FramePhase.h"
#include "platform/app/Host.h"
#include "platform/app/MainLoop.h"
#include "platform/app/PlayerSettings.h"
#include "platform/app/UserFolders.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/automation/Autoplay.h"
#include "platform/automation/ScriptPlayer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/Screenshots.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

namespace {
constexpr int kAmbientFrameRate = 30;
// A full-screen ad's animated poster: tiles sliding and a ball bouncing need no more, and each
// frame drawn costs about as much as a run's.
constexpr int kAdFrameRate = 20;
// Whether the sound was already held (an ad's overlay) when the window was minimised.
bool soundPausedBeforeHiding = false;
} // namespace

void ConnectWindowToGame() {
    // A run under way pauses when the window loses the input focus.
    Window::onFocusLost = [] {
        if (UiRoot* canvas = UiRoot::Current()) canvas->PauseForFocusLoss();
    };
    // Minimised or hidden: the game stands still and is silent; what may pause (a run, a revive
    // countdown) is paused at once, with no fade to wait for, so the player comes back to the
    // pause screen.
    Window::onVisibilityChanged = [](bool visible) {
        if (!visible) {
            soundPausedBeforeHiding = AudioListener::paused();
            AudioListener::SetPaused(true);
            if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->pauseScreen)
                canvas->pauseScreen->PauseAtFadeMidpoint();
        } else {
            AudioListener::SetPaused(soundPausedBeforeHiding);
        }
    };
}

// The windowed frame loop: real clocks, the window's input, drawing inside the world's frame.
// o and script outlive the loop (the browser's frames go on after this call).
int RunWindowed(const AppOptions& o, ScriptPlayer& script, std::function<int(int)> finish) {
    WindowOptions options;
    options.restoreSaved = Host::KeepsWindowSize();
    options.msaaSamples = AppConfig::Get().multisampling;
    options.vsync = PlayerSettings::vsync();
    if (const std::string error = Window::Open(options); !error.empty()) {
        BeginLogSession("none (no window)");
        FatalError::Report(error,
                           "VELDRANO needs a desktop with OpenGL ES 3.0. From a terminal, --headless runs "
                           "the game without a window.",
                           true);
        return finish(1);
    }
    BeginLogSession(Window::rendererName());
    SetGameWindowIcon();
    Application::ApplyScreenSleep();
    // No clip is decoded before the first frame is on screen (AudioDevice::Update).
    AudioDevice::SetDecodingDeferred(true);
    AudioDevice::Open();
    // F12 pictures go with the player's other pictures when there is such a folder.
    const std::filesystem::path pictures = UserFolders::PicturesFolder(UserFolders::ProcessEnvironment());
    Screenshots::SetFolder(pictures.empty() ? std::filesystem::path(Application::persistentDataPath())
                                            : pictures);
    UiRenderer::Install();
    ConnectWindowToGame();
    World::Get().LoadSceneNow(kStartupSceneName);

    struct Clock {
        double start = Window::Now();
        double last = start;
        bool captureAsked = false;
        int code = 0;
    };
    auto clock = std::make_shared<Clock>();
    MainLoop::Callbacks loop;
    loop.frame = [&o, &script, clock] {
        Input::BeginFrame();
        if (!Window::PumpEvents() || Application::quitRequested()) return false;
        const double now = Window::Now();
        if (Window::IsHidden()) {
            // No game time and no world frame: everything stays where it was until the window is
            // back. The frame still counts, so a run limited by frames or seconds ends.
            Time::Advance(0.0, now - clock->start);
            clock->last = now;
            return !((o.seconds && Time::realtimeSinceStartup() >= *o.seconds) ||
                     (o.frames && Time::frameCount() >= *o.frames));
        }
        Time::Advance(now - clock->last, now - clock->start);
        clock->last = now;
        std::string error;
        if (!script.Apply(Time::realtimeSinceStartup(), &error)) {
            std::cerr << "veldrano: " << error << '\n';
            clock->code = 2;
            return false;
        }
        if (o.autoplay) Autoplay::Step();
        const bool timeUp = (o.seconds && Time::realtimeSinceStartup() >= *o.seconds) ||
                            (o.frames && Time::frameCount() >= *o.frames);
        if (timeUp && o.screenshot && !clock->captureAsked) {
            Screenshots::RequestCapture(*o.screenshot);
            clock->captureAsked = true;
        }
        // Outside a run only ambient motion plays (gems turning, an ad's or a popup's animation):
        // half the frames do, a third under an ad. The offer to continue stands outside the run it
        // interrupts.
        const UiRoot* ui = UiRoot::Current();
        const bool offerUp = ui && ui->reviveOffer && ui->reviveOffer->activeInHierarchy();
        const bool inRun = GameState::GetState() == GameState::State::Ingame && !offerUp;
        Window::SetSceneFrameRate(inRun ? 0 : AdOverlay::Showing() ? kAdFrameRate : kAmbientFrameRate);
        FramePhase::Begin(FramePhase::World);
        World::Get().Frame();
        FramePhase::End(FramePhase::World);
        Prefs::Update(Time::realtimeSinceStartup());
        Window::Present();
        // The screen may blank while the player is not in a run.
        Application::SetScreenSleep(!inRun);
        if (timeUp && !Screenshots::capturePending()) return false;
        AudioDevice::Update();
        return true;
    };
    // Idle when nothing moves: sleeps on events until the next frame is due (Window's Idle).
    loop.betweenFrames = [] { Window::WaitForNextFrame(); };
    loop.finish = [clock, finish = std::move(finish)] {
        World::Get().Clear();
        AudioDevice::LeaveForExit();
        Window::Close();
        return finish(clock->code);
    };
    return MainLoop::Run(MainLoop::Pace::Display, std::move(loop));
}
