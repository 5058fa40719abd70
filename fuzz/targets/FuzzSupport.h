#pragma once
// What the fuzz targets share: a scratch folder of their own, and a check that aborts (so
// libFuzzer keeps the input) when a promise of the code under test is broken.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/log/Log.h"

namespace fuzz {

// A fresh folder for this process, in memory where the system offers it.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "veldrano-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Empties the scratch folder.
inline void ClearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// The log lines of the current input, shown when a promise breaks.
inline std::string& LogOfThisInput() {
    static std::string lines;
    return lines;
}

// Keeps log lines off stderr and in LogOfThisInput (call once; ClearLog for each input).
inline void CaptureLog() {
    static const bool installed = [] {
        Log::SetStderrEnabled(false);
        Log::AddListener([](std::string_view level, std::string_view text) {
            LogOfThisInput().append(level).append(": ").append(text).append("\n");
        });
        return true;
    }();
    (void)installed;
    LogOfThisInput().clear();
}

inline void Expect(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "%sbroken promise: %s\n", LogOfThisInput().c_str(), what);
    std::abort();
}

inline bool PrintableLine(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

} // namespace fuzz
