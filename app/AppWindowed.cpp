#include <iostream>

#include "app/App.h"
#include "app/Options.h"
#include "app/StartupScene.h"
#include "app/WindowIcon.h"
#include "gameplay/GameState.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/FatalError.h"
#include "platform/app/UserFolders.h"
#include "platform/audio/AudioDevice.h"
#include "platform/automation/Autoplay.h"
#include "platform/automation/ScriptPlayer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/Screenshots.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

namespace {
constexpr int kAmbientFrameRate = 30;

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
        AudioDevice::SetPaused(!visible);
        if (UiRoot* canvas = UiRoot::Current(); !visible && canvas && canvas->pauseScreen)
            canvas->pauseScreen->PauseAtFadeMidpoint();
    };
}

// The windowed frame loop: real clocks, the window's input, drawing inside the world's frame.
int RunWindowed(const AppOptions& o, ScriptPlayer& script) {
    WindowOptions options;
    options.msaaSamples = AppConfig::Get().multisampling;
    if (const std::string error = Window::Open(options); !error.empty()) {
        BeginLogSession("none (no window)");
        FatalError::Report(error,
                           "VELDRANO needs a desktop with OpenGL ES 3.0. From a terminal, --headless runs "
                           "the game without a window.",
                           true);
        return 1;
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

    const double start = Window::Now();
    double last = start;
    bool captureAsked = false;
    int code = 0;
    for (;;) {
        Input::BeginFrame();
        if (!Window::PumpEvents() || Application::quitRequested()) break;
        const double now = Window::Now();
        if (Window::IsHidden()) {
            // No clock, no frame: everything stays where it was until the window is back.
            last = now;
            if (o.seconds && now - start >= *o.seconds) break;
            Window::WaitForNextFrame();
            continue;
        }
        Time::Advance(now - last, now - start);
        last = now;
        std::string error;
        if (!script.Apply(Time::realtimeSinceStartup(), &error)) {
            std::cerr << "veldrano: " << error << '\n';
            code = 2;
            break;
        }
        if (o.autoplay) Autoplay::Step();
        const bool timeUp = (o.seconds && Time::realtimeSinceStartup() >= *o.seconds) ||
                            (o.frames && Time::frameCount() >= *o.frames);
        if (timeUp && o.screenshot && !captureAsked) {
            Screenshots::RequestCapture(*o.screenshot);
            captureAsked = true;
        }
        // Outside a run only ambient motion plays (gems turning): half the frames do.
        const bool inRun = GameState::GetState() == GameState::State::Ingame;
        Window::SetSceneFrameRate(inRun ? 0 : kAmbientFrameRate);
        World::Get().Frame();
        Window::Present();
        // The screen may blank while the player is not in a run.
        Application::SetScreenSleep(!inRun);
        if (timeUp && !Screenshots::capturePending()) break;
        AudioDevice::Update();
        Window::WaitForNextFrame();
    }
    World::Get().Clear();
    AudioDevice::LeaveForExit();
    Window::Close();
    return code;
}
