#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Packaged resources, by path relative to the assets folder ("text/strings-en.xml").
// Searched in order: assets/ next to the running executable, the source tree's assets (builds
// run from the tree), the installed assets. Absolute paths and paths with ".." are refused.
namespace Resources {

std::optional<std::filesystem::path> Find(std::string_view relative);
std::optional<std::string> LoadText(std::string_view relative);

// The folders searched, in order.
std::vector<std::filesystem::path> SearchRoots();
// Tests: search only these folders; nullopt restores the usual ones.
void SetSearchRootsOverride(std::optional<std::vector<std::filesystem::path>> roots);

} // namespace Resources
