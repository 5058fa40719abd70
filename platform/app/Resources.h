#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Packaged resources, by path relative to the assets folder ("text/strings-en.xml").
// Searched in order: assets/ next to the running executable (the build tree), then the installed
// data folder found from the executable's own folder (bin/../share/veldrano), so an install into any
// prefix or DESTDIR works and no path of the build machine is ever looked at. Absolute paths and
// paths with ".." are refused.
namespace Resources {

std::optional<std::filesystem::path> Find(std::string_view relative);
// Where a resource that the platform delivers after the start (Host::ArrivesLater) will be once it
// is there; nullopt for any other.
std::optional<std::filesystem::path> FindLater(std::string_view relative);
std::optional<std::string> LoadText(std::string_view relative);

// The folders searched, in order.
std::vector<std::filesystem::path> SearchRoots();
// Tests: search only these folders; nullopt restores the usual ones.
void SetSearchRootsOverride(std::optional<std::vector<std::filesystem::path>> roots);
// Tests: answers in place of Host::ArrivesLater; an empty function restores the platform's.
void SetArrivesLaterOverride(std::function<bool(std::string_view relative)> arrivesLater);

} // namespace Resources
