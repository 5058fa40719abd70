#include "platform/app/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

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
    return {folder, false, "Data folder " + folder.string() + " cannot be used: " + reason};
}

} // namespace

DataFolderResult ResolveDataFolder(const std::optional<fs::path>& overrideDir) {
    fs::path folder;
    std::error_code ec;
    if (overrideDir) {
        if (overrideDir->empty()) return Failure(*overrideDir, "the folder name is empty");
        folder = fs::absolute(*overrideDir, ec);
        if (ec) return Failure(*overrideDir, ec.message());
    } else {
        char* prefPath = SDL_GetPrefPath("veldrano", "veldrano");
        if (!prefPath) return Failure("(preference path)", SDL_GetError());
        folder = prefPath;
        SDL_free(prefPath);
    }
    folder = folder.lexically_normal();
    if (folder.has_relative_path() && folder.filename().empty()) folder = folder.parent_path();

    fs::create_directories(folder, ec);
    if (ec) return Failure(folder, ec.message());
    if (!fs::is_directory(folder, ec)) return Failure(folder, "it is not a folder");

    // A name nobody else has, created new and never through a link: whatever was planted in the
    // folder is left untouched.
    fs::path probe;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        probe = folder / (".write-probe-" + std::to_string(::getpid()) + "-" + std::to_string(RandomTag()));
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure(folder, std::string("it is not writable (") + std::strerror(errno) + ")");
    const bool written = ::write(fd, "v", 1) == 1;
    const int writeErr = errno;
    ::close(fd);
    fs::remove(probe, ec);
    if (!written) return Failure(folder, std::string("it is not writable (") + std::strerror(writeErr) + ")");
    return {folder, true, {}};
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}
