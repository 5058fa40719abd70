#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reads and writes that outside input cannot turn against the game: reads take only
// regular files of a bounded size and never block on a pipe or a device; writes can refuse to
// follow a final symbolic link and report every failure with the system's reason.
namespace Files {

struct Text {
    bool ok = false;
    bool missing = false; // the path names nothing
    std::string text;
    std::string error; // one line, when !ok: the reason, without the path
};

// Reads file whole when it is a regular file (a link to one is followed) of at most maxBytes.
// A folder, device, pipe or socket is refused without being read.
Text ReadRegular(const std::filesystem::path& file, size_t maxBytes);

enum class Mode {
    Replace,   // created, or emptied when it exists
    CreateNew, // created; fails when the name is taken
    Append,    // created, or written at its end
};
enum class Links { Follow, DoNotFollow };

// A file descriptor open for writing, or -1 with *error set to the reason. With DoNotFollow a
// final symbolic link is refused, and so is anything but a regular file.
int OpenForWriting(const std::filesystem::path& file, Mode mode, Links links, std::string* error);
// Writes every byte (retrying short writes); false with *error set to the system's reason.
bool WriteAll(int fd, std::string_view bytes, std::string* error);
// OpenForWriting, WriteAll and close, each checked.
bool WriteWhole(const std::filesystem::path& file, std::string_view bytes, Links links, std::string* error);

// A new file for a download or a save that replaces `file` once whole: created beside it under a
// random name ("<file>.<random>.part") that was not taken, never through a symbolic link, so
// nothing planted at a guessable name is written through. Returns the descriptor with *created
// its path, or -1 with *error set.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* created, std::string* error);

// "64 MiB", "256 KiB", "12 bytes".
std::string SizeText(size_t bytes);

} // namespace Files
