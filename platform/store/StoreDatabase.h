#pragma once
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/store/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

// The SQLite file behind the preference store: opens and judges it, reads its values, writes
// changes. A file is judged by whether its values can be read and written: one that can is kept
// (indexes and triggers that are not the store's are dropped, other tables and views are left
// alone); one that cannot is moved aside, and every value that can still be read from it is
// carried into the fresh file that takes its place. Nothing is written to a file before it is
// accepted, so a file moved aside stays exactly as it was found. No final symbolic link is
// followed. Main thread only.
class StoreDatabase {
  public:
    enum class Health { Ok, Damaged, Unwritable };
    using Values = std::map<std::string, Prefs::Value>;

    struct Opened {
        Health health = Health::Ok; // Ok or Unwritable: a damaged file is replaced, never kept
        std::string reason;         // Unwritable: one line saying why
        bool recovered = false;     // the file found was moved aside and a fresh one begun
        std::string note;           // recovered: one line saying where it went and what was carried
    };

    StoreDatabase() = default;
    ~StoreDatabase() { Close(); }
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Opens file (creating it), recovering a damaged one; on Ok, *values holds every value read.
    Opened Open(const std::filesystem::path& file, Values* values);
    // Opens the same path again after a failed write or a removal, without reading it (the values
    // are in memory). *replaced tells that the path no longer holds the file last open (it was
    // removed or swapped), so every value must be written again. A damaged file is left as it is
    // and gives Damaged, for the caller to Replace.
    Health Reopen(bool* replaced, std::string* reason);
    // Moves the file at the path aside and puts in its place a fresh one holding values, then opens
    // it. *note says where the old file went; false with *reason when it cannot be done.
    bool Replace(const Values& values, const std::string& why, std::string* note, std::string* reason);
    // Whether a failed write's code means the file itself is damaged (not the disk or the folder).
    static bool IsDamage(int rc);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // False once the path names another file than the one open, or none.
    bool StillAtPath() const;
    const std::filesystem::path& path() const { return file_; }

    // Writes; each returns an SQLite result code, SQLITE_OK (0) on success. Without Begin, each
    // write commits on its own.
    int Begin();
    int Put(const std::string& key, const Prefs::Value& value);
    int Erase(const std::string& key);
    int EraseAll();
    int Commit();
    void Rollback();
    // The reason for a failed write, in one line.
    std::string Describe(int rc) const;

  private:
    using Identity = std::pair<dev_t, ino_t>;
    bool Attach(const std::filesystem::path& file, Values* values, std::string* reason, Health* health);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::filesystem::path file_;
    std::optional<Identity> identity_;
};
