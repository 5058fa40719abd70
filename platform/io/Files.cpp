#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace Files {

namespace {
std::string Reason(int err) {
    if (err == ELOOP) return "it is a symbolic link, which is not followed";
    return std::strerror(err);
}
} // namespace

std::string SizeText(size_t bytes) {
    // A unit is used only when it divides the size exactly, so nothing is rounded: 2048 gives "2
    // KiB", 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

Text ReadRegular(const std::filesystem::path& file, size_t maxBytes) {
    Text result;
    // Non-blocking, so a pipe without a writer is refused at once instead of waiting for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = Reason(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = Reason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.error = "it is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "it is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.error = "it is larger than " + SizeText(maxBytes);
    } else {
        // The size can change while reading (or be unknown, as in /proc): read one byte past the
        // bound to tell.
        result.text.resize(static_cast<size_t>(info.st_size) + 1);
        size_t used = 0;
        for (;;) {
            // A full buffer within the bound grows, capped at maxBytes + 1. A file reporting size
            // 0 starts with 1 byte, then gets 4096, then doubles.
            if (used == result.text.size()) {
                if (used > maxBytes) break;
                result.text.resize(std::min(maxBytes + 1, std::max<size_t>(used * 2, 4096)));
            }
            const ssize_t n = ::read(fd, result.text.data() + used, result.text.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = Reason(errno);
                break;
            }
            // End of file. The spare byte leaves room for this answer: 100 bytes go into a buffer
            // of 101, and the next read returns 0.
            if (n == 0) break;
            used += static_cast<size_t>(n);
        }
        if (result.error.empty() && used > maxBytes) result.error = "it is larger than " + SizeText(maxBytes);
        result.text.resize(used);
        result.ok = result.error.empty();
    }
    ::close(fd);
    // A failure midway leaves no partial text behind.
    if (!result.ok) result.text.clear();
    return result;
}

int OpenForWriting(const std::filesystem::path& file, Mode mode, Links links, std::string* error) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY;
    if (mode == Mode::Replace) flags |= O_TRUNC;
    if (mode == Mode::CreateNew) flags |= O_EXCL;
    if (mode == Mode::Append) flags |= O_APPEND;
    // Without O_NONBLOCK, opening a pipe that has no reader would wait here, before its type could
    // be checked.
    if (links == Links::DoNotFollow) flags |= O_NOFOLLOW | O_NONBLOCK;
    // Truncation waits until the file is known to be a regular one.
    const bool truncate = links == Links::DoNotFollow && mode == Mode::Replace;
    if (truncate) flags &= ~O_TRUNC;
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) {
        if (error) *error = Reason(errno);
        return -1;
    }
    if (links == Links::DoNotFollow) {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (error) *error = "it is not a regular file";
            ::close(fd);
            return -1;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (truncate && ::ftruncate(fd, 0) != 0) {
            if (error) *error = Reason(errno);
            ::close(fd);
            return -1;
        }
    }
    // The caller owns the descriptor and must close it.
    return fd;
}

bool WriteAll(int fd, std::string_view bytes, std::string* error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure, since retrying without progress could loop for ever.
        if (n <= 0) {
            if (error) *error = n < 0 ? Reason(errno) : "nothing could be written";
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The old content goes once the file is open, so a later failure can leave it empty or partly
// written.
bool WriteWhole(const std::filesystem::path& file, std::string_view bytes, Links links, std::string* error) {
    const int fd = OpenForWriting(file, Mode::Replace, links, error);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes, error);
    // The close runs even after a failed write, but its error is reported only if the write
    // succeeded, so the first reason stands.
    if (::close(fd) != 0 && ok) {
        if (error) *error = Reason(errno);
        ok = false;
    }
    return ok;
}

int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* created, std::string* error) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string reason;
    // A name that is taken (a leftover, or something planted) is passed over for another.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string tag;
        for (int i = 0; i < 4; ++i) {
            const unsigned bits = random();
            for (int nibble = 0; nibble < 4; ++nibble)
                tag += kHex[(bits >> (4 * nibble)) & 0xF];
        }
        std::filesystem::path name = file;
        name += "." + tag + ".part";
        const int fd = OpenForWriting(name, Mode::CreateNew, Links::DoNotFollow, &reason);
        if (fd >= 0) {
            *created = std::move(name);
            return fd;
        }
        if (errno != EEXIST) break;
    }
    if (error) *error = reason;
    return -1;
}

} // namespace Files
