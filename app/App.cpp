#include "app/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/AutomationSetup.h"
#include "app/GameDump.h"
#include "app/Scenes.h"
#include "app/StartupAutomation.h"
#include "app/StartupScene.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolder.h"
#include "platform/app/FatalError.h"
#include "platform/audio/AudioDevice.h"
#include "platform/automation/Autoplay.h"
#include "platform/automation/Dump.h"
#include "platform/automation/ScriptPlayer.h"
#include "platform/automation/Trace.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/WebAccess.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "services/Localization.h"

namespace {
constexpr double kDefaultHeadlessSeconds = 10.0;

int Fail(int code, const std::string& message) {
    std::cerr << message << '\n';
    return code;
}

double sessionStart = 0.0;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void EndLogSession(int code) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", SteadySeconds() - sessionStart);
    Log::FileOnly("Session ended with exit code " + std::to_string(code) + " after " + seconds + " s");
    Log::Shutdown();
}

// A start-up that cannot go on: stderr, the log and (for a player at a desktop) a message box.
int CannotStart(const AppOptions& o, const std::string& reason, const std::string& remedy) {
    FatalError::Report(reason, remedy, !o.headless);
    if (!Application::persistentDataPath().empty()) {
        BeginLogSession("none (start-up failed)");
        EndLogSession(1);
    }
    return 1;
}

// Start-up shared by both modes. Returns an exit code, or -1 to go on.
int StartUp(const AppOptions& o, std::filesystem::path& dataDir) {
    std::optional<std::filesystem::path> dirOverride;
    if (o.dataDir) dirOverride = *o.dataDir;
    const DataFolderResult folder = ResolveDataFolder(dirOverride);
    if (!folder.ok)
        return CannotStart(o, folder.message,
                           "Make sure the folder can be created and written, or choose another one with "
                           "--data-dir FOLDER.");
    dataDir = folder.path;
    Application::SetPersistentDataPath(dataDir);
    // The default log starts a file of its own each session; one named with --log is added to.
    Log::Init(o.log ? std::filesystem::path(*o.log) : dataDir / "veldrano.log", !o.log);
    for (const std::string& note : folder.notes)
        Log::Info(note);
    std::string message;
    if (Prefs::Open(dataDir / "prefs.db", &message) == Prefs::OpenResult::Unwritable) {
        const bool inUse = message.find("in use by another running program") != std::string::npos;
        return CannotStart(o, message,
                           inUse ? "Another copy of VELDRANO is running: switch to it, or close it and start "
                                   "the game again."
                                 : "Make sure the file and its folder can be written, or choose another data "
                                   "folder with --data-dir FOLDER.");
    }
    AppConfig::Load(dataDir);
    if (o.offline) Application::SetOfflineOverride(true);
    Application::SetDeveloperMode(o.dev);
    if (o.configUrl) AppConfig::Get().configUrl = *o.configUrl;
    if (o.lang) Localization::runLanguage = *o.lang;
    // A headless run repeats itself unless told otherwise; a player gets a new road every launch.
    uint64_t seed = 0x5EED5EEDull;
    if (o.seedGiven)
        seed = o.seed;
    else if (!o.headless)
        seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    Random::InitState(seed);
    return -1;
}

int64_t FrameBudget(const AppOptions& o, double dt, bool headless) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<int64_t>(std::llround(*o.seconds / dt));
    return headless ? static_cast<int64_t>(std::llround(kDefaultHeadlessSeconds / dt)) : -1;
}

int FinishRun(const AppOptions& o, int code) {
    std::string error;
    if (o.dump && !Dump::Write(*o.dump, &error)) {
        std::cerr << "veldrano: " << error << '\n';
        if (code == 0) code = 1;
    }
    // Requests still under way are cancelled; their workers are waited for.
    WebAccess::Shutdown();
    RemoveStartupAutomation();
    RemoveAutomationHooks();
    Trace::Close();
    World::Get().Clear();
    Prefs::Close();
    EndLogSession(code);
    return code;
}

int RunHeadless(const AppOptions& o, ScriptPlayer& script) {
    BeginLogSession("none (headless)");
    Screen::Set(540, 960, 1.0f);
    AudioDevice::OpenMuted();
    const double dt = o.dt;
    const int64_t budget = FrameBudget(o, dt, true);
    World::Get().LoadSceneNow(kStartupSceneName);
    std::string error;
    for (int64_t frame = 1; frame <= budget && !Application::quitRequested(); ++frame) {
        // The fixed clock stands still while a request is under way (each within its limits), so
        // its result reaches the game on the same frame whatever the server's speed.
        WebAccess::WaitForPending();
        Time::Advance(dt, static_cast<double>(frame) * dt);
        Input::BeginFrame();
        if (!script.Apply(Time::realtimeSinceStartup(), &error))
            return FinishRun(o, Fail(2, "veldrano: " + error));
        if (o.autoplay) Autoplay::Step();
        World::Get().Frame();
    }
    AudioDevice::Close();
    return FinishRun(o, 0);
}
} // namespace

void BeginLogSession(const std::string& renderer) {
    Log::BeginSession("VELDRANO " + Application::version() + " started: data folder " +
                      Application::persistentDataPath() + ", renderer " + renderer);
}

int RunWindowed(const AppOptions& o, ScriptPlayer& script); // AppWindowed.cpp

int RunApp(const AppOptions& o) {
    sessionStart = SteadySeconds();
    // Read the script first: a bad one ends the run before anything is touched.
    std::vector<ScriptEvent> events;
    if (o.input) {
        ScriptParseResult parsed = LoadInputScript(*o.input);
        if (!parsed.error.empty()) return Fail(2, "veldrano: " + parsed.error);
        events = std::move(parsed.events);
    }
    std::filesystem::path dataDir;
    if (const int code = StartUp(o, dataDir); code >= 0) return code;
    std::string error;
    if (o.trace && !Trace::Open(*o.trace, &error)) return FinishRun(o, Fail(2, "veldrano: " + error));
    InstallAutomationHooks();
    InstallGameAutomation();
    InstallStartupAutomation();
    tween::Install();
    UiEvents::Install();
    ScriptPlayer::clickByName = UiEvents::ClickByName;
    RegisterScenes();
    ScriptPlayer script(std::move(events));
    if (o.headless) return RunHeadless(o, script);
    return FinishRun(o, RunWindowed(o, script));
}
