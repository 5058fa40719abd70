#include <functional>
#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/StartupScene.h"
#include "app/WindowIcon.h"
#include "platform/app/Application.h"
#include "platform/app/Host.h"
#include "platform/app/MainLoop.h"
#include "platform/audio/AudioDevice.h"
#include "platform/automation/Autoplay.h"
#include "platform/automation/ScriptPlayer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Screenshots.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "screens/UiRoot.h"

// The windowed frame loop: real clocks, the window's input, drawing inside the world's frame.
// o and script outlive the loop (the browser's frames go on after this call).
int RunWindowed(const AppOptions& o, ScriptPlayer& script, std::function<int(int)> finish) {
    WindowOptions options;
    options.restoreSaved = Host::KeepsWindowSize();
    if (const std::string error = Window::Open(options); !error.empty()) {
        std::cerr << "veldrano: " << error << '\n';
        return finish(1);
    }
    SetGameWindowIcon();
    AudioDevice::Open();
    Application::ApplyScreenSleep();
    Screenshots::SetFolder(Application::persistentDataPath());
    UiRenderer::Install();
    Window::onFocusLost = [] {
        if (UiRoot* canvas = UiRoot::Current()) canvas->PauseForFocusLoss();
    };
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
        const double now = Window::Now();
        Time::Advance(now - clock->last, now - clock->start);
        clock->last = now;
        Input::BeginFrame();
        if (!Window::PumpEvents() || Application::quitRequested()) return false;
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
        World::Get().Frame();
        Prefs::Update(Time::realtimeSinceStartup());
        Window::Present();
        return !(timeUp && !Screenshots::capturePending());
    };
    loop.betweenFrames = [] { Window::LimitFrameRate(); };
    loop.finish = [clock, finish = std::move(finish)] {
        World::Get().Clear();
        AudioDevice::Close();
        Window::Close();
        return finish(clock->code);
    };
    return MainLoop::Run(MainLoop::Pace::Display, std::move(loop));
}
