#pragma once
// Runs an outside program (no shell) in a given folder and keeps what it printed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/app/TempDir.h"

struct ProgramResult {
    int exitCode = -1; // 127: the program could not be started
    std::string out;
    std::string err;
    std::string Printed() const { return out + err; }
};

// argv[0] is looked up in PATH unless it holds a slash; env adds or replaces NAME=VALUE entries;
// inChild runs in the child just before the program starts (limits, signals).
inline ProgramResult RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                                const std::vector<std::pair<std::string, std::string>>& env = {},
                                const std::function<void()>& inChild = {}) {
    TempDir capture;
    const std::filesystem::path outFile = capture / "out", errFile = capture / "err";
    // Everything the child needs is made before the fork: the child of a process with threads may
    // not allocate (another thread may have held the allocator's lock at the fork, forever).
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (auto& a : copy)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : env)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& [name, value] : env)
        environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::chdir(workDir.c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (inChild) inChild();
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ProgramResult r;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
}
