#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The command line of the game.
struct AppOptions {
    // Bounds of the run-length options: a time or frame count past them is refused.
    static constexpr double kMaxSeconds = 1e7;
    static constexpr double kMaxFrames = 1e9;
    static constexpr double kMinDt = 1e-4;
    static constexpr double kMaxDt = 1.0 / 3.0;

    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::string> input;
    bool autoplay = false;
    std::optional<std::string> dump;
    std::optional<std::string> trace;
    std::optional<std::string> log;
    std::optional<std::string> screenshot;
    bool offline = false;
    std::optional<std::string> configUrl;
    // The wall clock's start, a local time "YYYY-MM-DDTHH:MM:SS" (checked by ParseOptions).
    std::optional<std::string> now;
    // The simulated ad networks' settings: "0:fill=1,delay=0.5;1:fill=0".
    std::optional<std::string> ads;
    std::optional<std::string> lang;
    bool dev = false;
    // Debug lines on stderr and in the log file too.
    bool verbose = false;
};

struct OptionsResult {
    int exitCode = -1;   // -1: go on and run; otherwise exit with it (0 after --help, 2 on bad arguments)
    std::string message; // what to print (usage, or a one-line error)
};

OptionsResult ParseOptions(int argc, const char* const* argv, AppOptions& out);
