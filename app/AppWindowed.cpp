#include <iostream>

#include "app/Options.h"
#include "app/StartupScene.h"
#include "app/WindowIcon.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/automation/Autoplay.h"
#include "platform/automation/ScriptPlayer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Screenshots.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "screens/UiRoot.h"

// The windowed frame loop: real clocks, the window's input, drawing inside the world's frame.
int RunWindowed(const AppOptions& o, ScriptPlayer& script) {
    WindowOptions options;
    if (const std::string error = Window::Open(options); !error.empty()) {
        std::cerr << "veldrano: " << error << '\n';
        return 1;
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

    const double start = Window::Now();
    double last = start;
    bool captureAsked = false;
    int code = 0;
    for (;;) {
        const double now = Window::Now();
        Time::Advance(now - last, now - start);
        last = now;
        Input::BeginFrame();
        if (!Window::PumpEvents() || Application::quitRequested()) break;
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
        World::Get().Frame();
        Window::Present();
        if (timeUp && !Screenshots::capturePending()) break;
        Window::LimitFrameRate();
    }
    World::Get().Clear();
    AudioDevice::Close();
    Window::Close();
    return code;
}
