#include "app/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <random>

#include "app/automation/AdsAutomation.h"
#include "app/automation/AutomationSetup.h"
#include "app/automation/GameDump.h"
#include "app/automation/ServicesAutomation.h"
#include "app/automation/StartupAutomation.h"
#include "app/scenes/AdsLayer.h"
#include "app/scenes/SaveFailureNotice.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/StartupScene.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolder.h"
#include "platform/app/FatalError.h"
#include "platform/app/MainLoop.h"
#include "platform/app/PlayerSettings.h"
#include "platform/app/WallClock.h"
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
// Where a headless run's wall clock starts when no --now is given.
constexpr const char* kHeadlessStart = "2026-01-01T12:00:00";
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

// A start-up that cannot go on: stderr, the log (when this copy may write it) and, for a player at
// a desktop, a message box.
int CannotStart(const AppOptions& o, const std::string& reason, const std::string& remedy,
                bool toLog = true) {
    FatalError::Report(reason, remedy, !o.headless);
    if (toLog && !Application::persistentDataPath().empty()) {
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
    // The log is the store's companion: only the copy that holds the store may rotate and write
    // it, so a refused second start leaves the running copy's log alone. Until then lines wait.
    Log::Hold();
    for (const std::string& note : folder.notes)
        Log::Info(note);
    std::string message;
    if (Prefs::Open(dataDir / "prefs.db", &message) == Prefs::OpenResult::Unwritable) {
        Log::Init();
        const bool inUse = message.find("in use by another running program") != std::string::npos;
        return CannotStart(o, message,
                           inUse ? "Another copy of VELDRANO is running: switch to it, or close it and start "
                                   "the game again."
                                 : "Make sure the file and its folder can be written, or choose another data "
                                   "folder with --data-dir FOLDER.",
                           false);
    }
    // The default log starts a file of its own each session; one named with --log is added to.
    Log::Init(o.log ? std::filesystem::path(*o.log) : dataDir / "veldrano.log", !o.log);
    AppConfig::Load(dataDir);
    // The player's settings hold from the first frame on.
    PlayerSettings::Load();
    if (o.offline) Application::SetOfflineOverride(true);
    Application::SetDeveloperMode(o.dev);
    if (o.configUrl) AppConfig::Get().configUrl = *o.configUrl;
    std::string adsError;
    if (!ConfigureAdNetworks(o.ads, &adsError)) return Fail(2, "veldrano: --ads: " + adsError);
    if (o.lang) Localization::runLanguage = *o.lang;
    // A headless run repeats itself unless told otherwise; a player gets a new road every launch.
    uint64_t seed = 0x5EED5EEDull;
    if (o.seedGiven)
        seed = o.seed;
    else if (!o.headless)
        seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    Random::InitState(seed);
    // A windowed launch is replayed with the same seed.
    if (!o.headless)
        Log::Info("Random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) +
                  ")");
    // A chosen start, or a headless run's clock that advances with its game time. Without --now
    // a headless run starts at a fixed time, as it has a fixed seed, so that the same input gives
    // the same dump and trace (stored date-times included) whenever it runs.
    if (o.now)
        WallClock::StartAt(*WallClock::ParseLocal(*o.now));
    else if (o.headless)
        WallClock::StartAt(*WallClock::ParseLocal(kHeadlessStart));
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
    RemoveAdsAutomation();
    RemoveServicesAutomation();
    RemoveAutomationHooks();
    if (!Trace::Close(&error)) {
        std::cerr << "veldrano: " << error << '\n';
        if (code == 0) code = 1;
    }
    // The world goes before the store: no toast is shown at exit, where the exit code says it.
    RemoveSaveFailureNotice();
    World::Get().Clear();
    // Progress that never reached the disk is lost: the run does not end as if all were well.
    if (const int unsaved = Prefs::Close(); unsaved > 0) {
        std::cerr << "veldrano: progress could not be saved; " << unsaved
                  << " changes to the preference store are lost\n";
        if (code == 0) code = 1;
    }
    EndLogSession(code);
    return code;
}

// What a run's frames use. On the heap: in the browser the frames go on after RunApp's call.
struct Run {
    Run(const AppOptions& o, std::vector<ScriptEvent> events) : options(o), script(std::move(events)) {}
    AppOptions options;
    ScriptPlayer script;
    int64_t frame = 0;
    int code = 0;
};

int RunHeadless(const std::shared_ptr<Run>& run) {
    BeginLogSession("none (headless)");
    Screen::Set(540, 960, 1.0f);
    AudioDevice::OpenMuted();
    const double dt = run->options.dt;
    const int64_t budget = FrameBudget(run->options, dt, true);
    World::Get().LoadSceneNow(kStartupSceneName);
    MainLoop::Callbacks loop;
    loop.frame = [run, dt, budget] {
        if (run->frame >= budget || Application::quitRequested()) return false;
        // The fixed clock stands still while a request is under way (each within its limits), so
        // its result reaches the game on the same frame whatever the server's speed. The browser
        // cannot wait: it comes back for the frame at its next turn.
        if (!WebAccess::WaitForPending()) return true;
        ++run->frame;
        Time::Advance(dt, static_cast<double>(run->frame) * dt);
        Input::BeginFrame();
        std::string error;
        if (!run->script.Apply(Time::realtimeSinceStartup(), &error)) {
            run->code = Fail(2, "veldrano: " + error);
            return false;
        }
        if (run->options.autoplay) Autoplay::Step();
        World::Get().Frame();
        Prefs::Update(Time::realtimeSinceStartup());
        return true;
    };
    loop.finish = [run] {
        AudioDevice::Close();
        return FinishRun(run->options, run->code);
    };
    return MainLoop::Run(MainLoop::Pace::Unpaced, std::move(loop));
}
} // namespace

void BeginLogSession(const std::string& renderer) {
    Log::BeginSession("VELDRANO " + Application::version() + " started: data folder " +
                      Application::persistentDataPath() + ", renderer " + renderer);
}

// AppWindowed.cpp; finish gets the loop's code and gives the run's.
int RunWindowed(const AppOptions& o, ScriptPlayer& script, std::function<int(int)> finish);

int RunApp(const AppOptions& o) {
    sessionStart = SteadySeconds();
    Log::SetVerbose(o.verbose);
    // Read the script first: a bad one ends the run before anything is touched.
    std::vector<ScriptEvent> events;
    if (o.input) {
        ScriptParseResult parsed = LoadInputScript(*o.input);
        if (!parsed.error.empty()) return Fail(2, "veldrano: " + parsed.error);
        events = std::move(parsed.events);
    }
    std::filesystem::path dataDir;
    InstallSaveFailureNotice();
    if (const int code = StartUp(o, dataDir); code >= 0) return code;
    std::string error;
    if (o.trace && !Trace::Open(*o.trace, &error)) return FinishRun(o, Fail(1, "veldrano: " + error));
    InstallAutomationHooks();
    InstallGameAutomation();
    InstallStartupAutomation();
    InstallAdsAutomation();
    InstallServicesAutomation(!o.headless && !o.screenshot && !o.input);
    tween::Install();
    UiEvents::Install();
    ScriptPlayer::clickByName = UiEvents::ClickByName;
    RegisterScenes();
    auto run = std::make_shared<Run>(o, std::move(events));
    if (o.headless) return RunHeadless(run);
    return RunWindowed(run->options, run->script, [run](int code) { return FinishRun(run->options, code); });
}
