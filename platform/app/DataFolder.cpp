/*
 * Chooses the folder the game writes to and proves it usable before anything relies on it.
 * ResolveDataFolder settles the path, creates the folder, moves up data from the doubled folder
 * when the default is in use, and last writes and removes a probe file. Errors come back in the
 * result, while notes on moved or kept entries do not make it fail.
 */
#include "platform/app/DataFolder.h"

#include "platform/app/Host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

unsigned long long RandomTag() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator();
}

DataFolderResult Failure(const fs::path& folder, const std::string& reason) {
    return {folder, false, "Data folder " + folder.string() + " cannot be used: " + reason, {}};
}

// Looks at the link itself, so a dangling link still counts as taking the name.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

} // namespace

std::vector<std::string> MoveDoubledDataFolder(const fs::path& folder) {
    std::vector<std::string> notes;
    const fs::path inner = folder / "veldrano";
    std::error_code ec;
    // Only a real folder: a link could point anywhere.
    if (!fs::is_directory(fs::symlink_status(inner, ec))) return notes;
    // The names are collected before the first rename, because changing a folder while iterating
    // over it may skip or repeat entries.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(inner, ec))
        entries.push_back(e.path().filename());
    const std::vector<std::string> store = {"prefs.db", "prefs.db-wal", "prefs.db-shm"};
    const auto isStore = [&store](const fs::path& name) {
        return std::find(store.begin(), store.end(), name.string()) != store.end();
    };
    // Decided once, before the loop. Checked per file, a moved prefs.db would make its own journal
    // look blocked. If only prefs.db-wal exists in the outer folder, all three stay behind, so no
    // journal ends up beside another database.
    const bool storeFree =
        std::none_of(store.begin(), store.end(), [&](const std::string& n) { return Exists(folder / n); });
    for (const fs::path& name : entries) {
        const bool free = isStore(name) ? storeFree : !Exists(folder / name);
        if (!free) {
            notes.push_back("Data of an earlier version kept in " + (inner / name).string() + ": " +
                            (folder / name).string() + " exists");
            continue;
        }
        fs::rename(inner / name, folder / name, ec);
        if (ec)
            notes.push_back("Data of an earlier version not moved: " + (inner / name).string() + " (" +
                            ec.message() + ")");
        else
            notes.push_back("Moved data of an earlier version: " + (inner / name).string() + " to " +
                            folder.string());
    }
    if (fs::is_empty(inner, ec) && !ec) fs::remove(inner, ec);
    return notes;
}

DataFolderResult ResolveDataFolder(const std::optional<fs::path>& overrideDir,
                                   const UserFolders::Environment& env) {
    fs::path folder;
    std::error_code ec;
    if (overrideDir) {
        if (overrideDir->empty()) return Failure(*overrideDir, "the folder name is empty");
        folder = fs::absolute(*overrideDir, ec);
        if (ec) return Failure(*overrideDir, ec.message());
    } else {
        folder = Host::DefaultDataFolder(env);
        if (folder.empty())
            return Failure("(none)", "no home folder is known; set HOME or XDG_DATA_HOME, or use --data-dir");
    }
    folder = folder.lexically_normal();
    // Drops a trailing slash, which lexically_normal keeps: "/data/game/" has an empty filename
    // and becomes "/data/game". The root "/" has no relative path and is left alone.
    if (folder.has_relative_path() && folder.filename().empty()) folder = folder.parent_path();

    fs::create_directories(folder, ec);
    if (ec) return Failure(folder, ec.message());
    if (!fs::is_directory(folder, ec)) return Failure(folder, "it is not a folder");
    std::vector<std::string> notes;
    if (!overrideDir) notes = MoveDoubledDataFolder(folder);

    // A name nobody else has, created new and never through a link: whatever was planted in the
    // folder is left untouched.
    fs::path probe;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        probe = folder / (".write-probe-" + std::to_string(::getpid()) + "-" + std::to_string(RandomTag()));
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try. Any other error ends the loop with errno
        // still set for the message below.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure(folder, std::string("it is not writable (") + std::strerror(errno) + ")");
    const bool written = ::write(fd, "v", 1) == 1;
    // Saved at once, because close and remove may overwrite errno before the message is built.
    const int writeErr = errno;
    ::close(fd);
    fs::remove(probe, ec);
    if (!written) return Failure(folder, std::string("it is not writable (") + std::strerror(writeErr) + ")");
    return {folder, true, {}, std::move(notes)};
}

// With '/' outside the allowed set and a leading dot refused, the name can be neither a path nor
// "..". The explicit ranges do not depend on the locale, as isalnum would.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}
