// The start-up: reading both configuration documents, loading a string file, the first CJK
// glyph, the start-up scene up to the menu's first frame (built-in copies, and a loopback server
// that answers at once), and the whole headless process up to that frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "ads/AdsHub.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/StartupScene.h"
#include "config/RemoteConfig.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/WebAccess.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiEvents.h"
#include "services/Localization.h"

namespace {
// The sample server folder of the packaged resources.
std::string SampleServerFolder() {
    return Resources::Find("sample-server/main.xml").value_or("main.xml").parent_path().string();
}
void Quiet() {
    ResetProcessState();
    Log::SetStderrEnabled(false);
    Prefs::OpenInMemory();
    Screen::Set(540, 960);
}

void BM_ReadBothDocuments(benchmark::State& state) {
    Quiet();
    const std::string game = *Resources::LoadText("config/veldrano.xml");
    const std::string main = *Resources::LoadText("config/main.xml");
    GameObject& o = GameObject::Create("AdsHub");
    o.AddComponent<AdsHub>();
    RemoteConfig& config = o.AddComponent<RemoteConfig>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(config.ReadGameDocumentText(game));
        benchmark::DoNotOptimize(config.ReadMainDocumentText(main));
    }
    ResetProcessState();
}
BENCHMARK(BM_ReadBothDocuments)->Unit(benchmark::kMicrosecond);

void BM_LoadStringFile(benchmark::State& state) {
    Quiet();
    Localization& l = Localization::Instance();
    for (auto _ : state)
        l.SetLanguage(state.range(0) ? "JA" : "EN");
    ResetProcessState();
}
BENCHMARK(BM_LoadStringFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening the CJK fallback and measuring one Japanese word, from closed fonts.
void BM_FirstJapaneseText(benchmark::State& state) {
    for (auto _ : state) {
        Fonts::CloseAll();
        benchmark::DoNotOptimize(Fonts::MeasureWidth(Fonts::Get(FontFace::Bold, 48), "プレイ"));
    }
}
BENCHMARK(BM_FirstJapaneseText)->Unit(benchmark::kMillisecond);

// From building the start-up scene to the end of the menu scene's first frame, frames at 1/60 s
// as a headless run steps them (the 0.25 s wait is game time, not counted here).
int64_t StartupToMenu() {
    World::Get().LoadSceneNow(kStartupSceneName);
    int64_t frame = 0;
    for (bool menu = false; frame < 600;) {
        ++frame;
        WebAccess::WaitForPending();
        Time::Advance(1.0 / 60.0, static_cast<double>(frame) / 60.0);
        Input::BeginFrame();
        World::Get().Frame();
        if (menu) break;
        menu = World::Get().activeSceneName() == "Game";
    }
    return frame;
}

void RunStartupBench(benchmark::State& state, const std::string& server) {
    for (auto _ : state) {
        state.PauseTiming();
        Quiet();
        tween::Install();
        UiEvents::Install();
        RegisterScenes();
        AppConfig::Reset();
        AppConfig::Get().configUrl = server;
        state.ResumeTiming();
        state.counters["frames"] = static_cast<double>(StartupToMenu());
    }
    ResetProcessState();
    AppConfig::Reset();
}

void BM_StartupSceneToMenu_Builtin(benchmark::State& state) {
    RunStartupBench(state, "");
}
BENCHMARK(BM_StartupSceneToMenu_Builtin)->Unit(benchmark::kMillisecond);

void BM_StartupSceneToMenu_LoopbackServer(benchmark::State& state) {
    httplib::Server server;
    server.set_mount_point("/", SampleServerFolder());
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
    RunStartupBench(state, "http://127.0.0.1:" + std::to_string(port) + "/");
    server.stop();
    thread.join();
}
BENCHMARK(BM_StartupSceneToMenu_LoopbackServer)->Unit(benchmark::kMillisecond);

// The real executable, headless, up to the menu's first frame (frame 17 with the built-in
// copies); with Arg 1 it stops after its first frame, for the cost of everything else.
void BM_ProcessToMenuFrame(benchmark::State& state) {
    const std::filesystem::path exe =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "veldrano";
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "veldrano-bench-startup";
    const std::string frames = state.range(0) ? "1" : "17";
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string exeText = exe.string(), dataText = data.string();
            execl(exeText.c_str(), exeText.c_str(), "--headless", "--data-dir", dataText.c_str(), "--frames",
                  frames.c_str(), "--log", "/dev/null", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game did not run");
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessToMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
