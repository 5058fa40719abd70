#pragma once
// Runs the game under ptrace and kills it (SIGKILL) just before its k-th write to the store's
// files: the same moment in the same run every time, between any two writes SQLite makes.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct KilledRun {
    bool started = false; // false: tracing is not possible here
    bool killed = false;
    int exitCode = -1;   // when not killed
    int storeWrites = 0; // writes to the store's files that were let through
    // For each write let through, the size of the trace file at that moment: tells which writes
    // came after a given line of the trace.
    std::vector<long long> traceSizeAtWrite;
};

inline bool TracingSupported() {
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

// killAt: the 1-based index of the store write to kill before; 0 runs to the end. stores: the
// files whose writes count, by the start of their names (a file's -wal and -shm go with it).
inline KilledRun RunGameKilledAtStoreWrite(const std::vector<std::string>& args,
                                           const std::filesystem::path& workDir,
                                           const std::filesystem::path& traceFile, int killAt,
                                           const std::vector<std::string>& stores = {"prefs.db"}) {
    KilledRun run;
#if defined(__x86_64__)
    const std::filesystem::path errFile = workDir / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        // A traced process cannot be checked for leaks at exit.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
        std::vector<char*> argv;
        std::string exe = VELDRANO_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
        ::raise(SIGSTOP);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    run.started = true;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    bool inSyscall = false;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return run;
        }
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // A signal for the game itself (the exec's SIGTRAP is the tracer's).
            if (WSTOPSIG(status) != SIGTRAP) signal = WSTOPSIG(status);
            continue;
        }
        inSyscall = !inSyscall;
        if (!inSyscall) continue;
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        const long call = static_cast<long>(regs.orig_rax);
        if (call != SYS_write && call != SYS_pwrite64 && call != SYS_fsync && call != SYS_fdatasync &&
            call != SYS_ftruncate)
            continue;
        char target[4096];
        const std::string fdLink = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(regs.rdi);
        const ssize_t n = ::readlink(fdLink.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string name =
            std::filesystem::path(std::string(target, static_cast<size_t>(n))).filename();
        bool counted = false;
        for (const std::string& store : stores)
            counted = counted || name.rfind(store, 0) == 0;
        if (!counted) continue;
        if (run.storeWrites + 1 == killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.killed = true;
            return run;
        }
        ++run.storeWrites;
        struct stat info {};
        run.traceSizeAtWrite.push_back(::stat(traceFile.c_str(), &info) == 0 ? info.st_size : 0);
    }
#else
    (void)args, (void)workDir, (void)traceFile, (void)killAt, (void)stores;
#endif
    return run;
}
