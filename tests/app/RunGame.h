#pragma once
// Runs the real game executable for scenario tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
    const std::filesystem::path errFile = workDir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        std::vector<char*> argv;
        std::string exe = VELDRANO_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    GameRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = ReadFile(errFile);
    return r;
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

// A fresh folder under the system's temp folder, removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("veldrano-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};
