#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The process-wide preference store: ints, floats and strings by key, each key keeping the type it
// was last written with. Backed by one SQLite file, read once at Open and mirrored in memory, so
// reads cost a map lookup; every write commits at once, so a crash or a kill loses nothing written
// before it. One process owns the file while it is open. Main thread only.
//
// Failures never throw. A read of a closed store or of a key stored with another type gives the
// default. A write that cannot reach the file is logged as an error (once per kind of failure) and
// kept in memory, so this session still reads it back; it is written with the next write that
// succeeds. A file deleted while open is written again from memory.
class Prefs {
  public:
    enum class OpenResult { Ok, Recovered, Unwritable };

    // Opens the store file, creating it. A damaged file, or one that is not a store, is renamed
    // aside ("<name>.damaged-YYYYMMDD-HHMMSS", never over an earlier one) with a log line and a
    // fresh store begins: Recovered. A file or folder that cannot be written gives Unwritable and
    // leaves the store closed; *message then holds one line naming the file and the reason (this
    // includes a file held open by another running copy). Any store already open is closed first.
    static OpenResult Open(const std::filesystem::path& file, std::string* message = nullptr);
    // A fresh empty store that lives in memory only and writes nowhere (tests, or a last resort).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Sorted by key (byte order).
    static std::vector<std::string> Keys();
    using Value = std::variant<int, float, std::string>;
    static std::vector<std::pair<std::string, Value>> All();

    // Every write already commits; kept for callers that expect it.
    static void Save() {}

    // Writes that could not be stored in the file since the store was opened.
    static int FailedWrites();
};
