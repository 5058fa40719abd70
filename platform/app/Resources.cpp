#include "platform/app/Resources.h"

#include "platform/app/Host.h"

#include "platform/log/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Far above any packaged text; stops a wrong path from reading something huge.
constexpr std::uintmax_t kMaxTextBytes = 16u << 20;

// nullopt means no override, while a present but empty list means that nothing is searched and
// every lookup misses.
std::optional<std::vector<fs::path>>& RootsOverride() {
    static std::optional<std::vector<fs::path>> roots;
    return roots;
}

std::function<bool(std::string_view)>& ArrivesLaterOverride() {
    static std::function<bool(std::string_view)> fn;
    return fn;
}

// Compares whole path components: "a/../b" is refused, but a name such as "a..b" passes.
bool IsSafeRelative(const fs::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

} // namespace

namespace Resources {

std::vector<fs::path> SearchRoots() {
    if (RootsOverride()) return *RootsOverride();
    return Host::ResourceRoots();
}

void SetSearchRootsOverride(std::optional<std::vector<fs::path>> roots) {
    RootsOverride() = std::move(roots);
}

void SetArrivesLaterOverride(std::function<bool(std::string_view)> arrivesLater) {
    ArrivesLaterOverride() = std::move(arrivesLater);
}

std::optional<fs::path> Find(std::string_view relative) {
    const fs::path path(relative);
    if (!IsSafeRelative(path)) {
        Log::Warning("Refused resource path \"" + std::string(relative) +
                     "\": only paths inside the assets folder are allowed");
        return std::nullopt;
    }
    for (const fs::path& root : SearchRoots()) {
        std::error_code ec;
        fs::path candidate = root / path;
        // With an error code, exists does not throw; a root that cannot be examined counts as a
        // miss and the next one is tried.
        if (fs::exists(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> FindLater(std::string_view relative) {
    const fs::path path(relative);
    const bool later =
        ArrivesLaterOverride() ? ArrivesLaterOverride()(relative) : Host::ArrivesLater(relative);
    if (!IsSafeRelative(path) || !later) return std::nullopt;
    const std::vector<fs::path> roots = SearchRoots();
    if (roots.empty()) return std::nullopt;
    return roots.front() / path;
}

std::optional<std::string> LoadText(std::string_view relative) {
    const auto path = Find(relative);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) {
        Log::Warning("Resource " + path->string() + " is not a file");
        return std::nullopt;
    }
    const auto size = fs::file_size(*path, ec);
    // Exactly 16 MiB (16 << 20 = 16777216 bytes) still loads; one byte more is refused.
    if (ec || size > kMaxTextBytes) {
        Log::Warning("Resource " + path->string() +
                     " cannot be read: " + (ec ? ec.message() : std::string("too large")));
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit, not badbit, and yields empty text, so without is_open it would
    // pass for an empty file.
    if (in.bad() || !in.is_open()) {
        Log::Warning("Resource " + path->string() + " cannot be read");
        return std::nullopt;
    }
    return text;
}

} // namespace Resources
