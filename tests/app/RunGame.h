#pragma once
// Runs the real game executable for scenario tests.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/app/RunProgram.h"
#include "tests/platform/app/TempDir.h"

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
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line);
        if (e["event"] == kind) out.push_back(std::move(e));
    }
    return out;
}
