#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "platform/app/UserFolders.h"

struct DataFolderResult {
    std::filesystem::path path;
    bool ok = false;
    // One line naming the folder and the reason, when !ok.
    std::string message;
    // Lines for the log: what start-up moved into the folder.
    std::vector<std::string> notes;
};

// The folder everything the game writes lives in: overrideDir when given (made absolute), else
// UserFolders::DefaultDataFolder ($XDG_DATA_HOME/veldrano/). Creates it and proves it writable
// with a probe file. Earlier versions kept their data one level deeper ("veldrano/veldrano/"):
// what is there is moved up into the default folder, never over a file already there.
DataFolderResult ResolveDataFolder(const std::optional<std::filesystem::path>& overrideDir,
                                   const UserFolders::Environment& env = UserFolders::ProcessEnvironment());

// Moves the contents of folder/veldrano (the doubled folder of earlier versions) into folder: each
// entry whose name is free there (the store and its journal files only all together), then the
// doubled folder when it is left empty. Returns a line for the log per entry moved or kept.
std::vector<std::string> MoveDoubledDataFolder(const std::filesystem::path& folder);

// A file name safe to build from outside data: ASCII letters, digits, '.', '_', '-'; not empty,
// no leading dot, at most 255 characters.
bool IsPlainFileName(std::string_view name);
