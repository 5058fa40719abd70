#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The process-wide preference store: ints, floats and strings by key, each key keeping the type it
// was last written with. Backed by one SQLite file, read once at Open and mirrored in memory, so
// reads cost a map lookup. One process owns the file while it is open. Main thread only.
//
// What a write promises: it commits at once, so a process that is killed or crashes loses nothing
// written before. Commits are not synced to the disk one by one (that would put a disk flush in
// the frame), so after a power loss or a crash of the whole system the file is still sound but
// may lack the writes made since its last checkpoint; Close checkpoints and syncs everything.
//
// Failures never throw. A read of a closed store or of a key stored with another type gives the
// default. A write that cannot reach the file is logged as an error (once per kind of failure) and
// kept in memory, so this session still reads it back; every value not yet in the file is tried
// again with the next write and every few seconds (Update), and onSavingFailed tells the game once
// that saving fails. A file deleted while open is written again from memory. Close says
// how many changes never reached the file.
class Prefs {
  public:
    enum class OpenResult { Ok, Recovered, Unwritable };

    // Opens the store file, creating it. A file whose values can be read and written is kept. One
    // that cannot (damaged, laid out otherwise, not a store, a symbolic link) is moved aside
    // ("<name>.damaged-YYYYMMDD-HHMMSS", never over an earlier one), every value still readable
    // from it is carried into a fresh store, and a log line says how many: Recovered, and *message
    // holds that line. A file or folder that cannot be written gives Unwritable and leaves the
    // store closed; *message then holds one line naming the file and the reason (this includes a
    // file held open by another running copy). Any store already open is closed first.
    static OpenResult Open(const std::filesystem::path& file, std::string* message = nullptr);
    // A fresh empty store that lives in memory only and writes nowhere (tests, or a last resort).
    static void OpenInMemory();
    // Tries once more to write what is unsaved, then closes. Returns the number of changes that
    // never reached the file (also logged as an error); 0 for a store in memory or a closed one.
    static int Close();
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

    // Writes several keys as one change: while a Batch is alive, writes go to memory only (reads
    // see them at once) and the outermost Batch commits them all in one transaction when it ends,
    // so the file holds all of them or none, whatever kills the process. A commit that fails leaves
    // the file as it was and keeps the whole batch unsaved in memory, never a part of it; it is
    // tried again, still as one transaction, like any unsaved value. Batches nest; main thread only.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Once a frame, with the real time since start-up: while saving fails, every few seconds it
    // tries again to write what is unsaved.
    static void Update(double realtimeSinceStartup);
    static constexpr double kRetrySeconds = 5.0;

    // Writes that could not be stored in the file since the store was opened.
    static int FailedWrites();
    // Changes in memory that are not in the file yet: each value written or key deleted since its
    // last successful save, and every value when the file was lost.
    static int UnsavedChanges();

    // Raised on the main thread the first time saving fails while the store is open (not again
    // until the next Open), with the reason in one line. The game tells the player that progress
    // cannot be saved.
    static inline std::function<void(const std::string& reason)> onSavingFailed;
};
