#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct DataFolderResult {
    std::filesystem::path path;
    bool ok = false;
    // One line naming the folder and the reason, when !ok.
    std::string message;
};

// The folder everything the game writes lives in: overrideDir when given (made absolute), else
// SDL's preference path for "veldrano". Creates it and proves it writable with a probe file.
DataFolderResult ResolveDataFolder(const std::optional<std::filesystem::path>& overrideDir);

// A file name safe to build from outside data: ASCII letters, digits, '.', '_', '-'; not empty,
// no leading dot, at most 255 characters.
bool IsPlainFileName(std::string_view name);
