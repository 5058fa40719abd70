#pragma once
#include <cstddef>
#include <filesystem>

#include <nlohmann/json.hpp>

// An append-only file of JSON Lines kept to a bounded size: when a line would take the file past
// maxBytes, the file becomes "<name>.1" (replacing an older one) and a fresh file begins, so the
// pair never holds much more than twice the bound. Each line is written and closed at once, so a
// crash loses nothing already appended. Main thread only.
class JsonLinesFile {
  public:
    static constexpr size_t kDefaultMaxBytes = 256 * 1024;

    JsonLinesFile() = default;
    explicit JsonLinesFile(std::filesystem::path file, size_t maxBytes = kDefaultMaxBytes)
        : file_(std::move(file)), maxBytes_(maxBytes) {}

    // False when the line could not be written (logged once); nothing is written without a file.
    bool Append(const nlohmann::ordered_json& line);
    const std::filesystem::path& file() const { return file_; }
    size_t maxBytes() const { return maxBytes_; }

  private:
    std::filesystem::path file_;
    size_t maxBytes_ = kDefaultMaxBytes;
    bool reported_ = false;
};
