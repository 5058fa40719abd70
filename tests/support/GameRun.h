#pragma once
// Runs the real game executable for scenario tests and reads what it wrote.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/app/RunProgram.h"
#include "tests/platform/app/TempDir.h"
#include "tests/support/JsonLines.h"

// Script lines that take a fresh install past its welcome bonus (claimed, not doubled) and the
// help popup, once the start-up scene has loaded the game, so that a run started at 1.5 s or later
// steers.
inline constexpr const char* kPastTheWelcome =
    "0.5 click Btn_WellCome_Claim\n1.0 click No_Double_Claim\n1.2 click Help_Close\n";
// Ad networks that never fill: a run with no ads in its way, for scenarios that are not about them.
inline const std::vector<std::string> kNoAds = {"--ads", "0:fill=0;1:fill=0;2:fill=0"};

struct GameRun {
    int exitCode = -1;
    std::string err;
};

// Runs the game with these arguments in workDir; inChild runs in the child just before the game
// starts (limits, signals). What the game printed on stdout is dropped.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                       const std::function<void()>& inChild = {}) {
    std::vector<std::string> argv = {VELDRANO_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    ProgramResult r = RunProgram(argv, workDir, {}, inChild);
    return {r.exitCode, std::move(r.err)};
}

// The events of one kind in a trace ("state", "ad", "log" ...), in order.
inline std::vector<nlohmann::json> TraceEvents(const std::string& trace, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : JsonLines(trace))
        if (e["event"] == kind) out.push_back(std::move(e));
    return out;
}

// One headless run of the game: how it ended, its dump (null unless it exited with 0) and its trace.
struct HeadlessRun {
    GameRun process;
    nlohmann::json dump;
    std::string trace;
};

// Runs the game headless in `folder` over the data folder folder/<data>, which later runs with the
// same name go on from. The input script (none: no --input), the dump and the trace are
// folder/<name>.txt, .json and .jsonl; `args` follow the run's own.
inline HeadlessRun RunHeadless(const std::filesystem::path& folder, const std::optional<std::string>& script,
                               const std::vector<std::string>& args, const std::string& name = "run",
                               const std::string& data = "data") {
    const auto in = folder / (name + ".txt");
    const auto dump = folder / (name + ".json");
    const auto trace = folder / (name + ".jsonl");
    std::vector<std::string> argv = {"--headless",  "--data-dir",  (folder / data).string(),
                                     "--dump",      dump.string(), "--trace",
                                     trace.string()};
    if (script) {
        std::ofstream(in) << *script;
        argv.insert(argv.end(), {"--input", in.string()});
    }
    argv.insert(argv.end(), args.begin(), args.end());
    HeadlessRun run;
    run.process = RunGame(argv, folder);
    if (run.process.exitCode == 0 && std::filesystem::exists(dump))
        run.dump = nlohmann::json::parse(ReadFile(dump));
    run.trace = ReadFile(trace);
    return run;
}
