#include "platform/store/Prefs.h"
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/store/SqliteMemory.h"
#include "platform/store/StoreFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Stored in the type column; the value column holds INTEGER, REAL or TEXT to match.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Long enough for a previous run that is still closing the file.
constexpr int kBusyTimeoutMs = 250;

enum class Health { Ok, Damaged, Unwritable };

struct Check {
    Health health = Health::Ok;
    std::string reason;
};

Health Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Health::Damaged;
    default:
        return Health::Unwritable;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "it is in use by another running program (" + text + ")";
    // The system's reason only where the system had a part; otherwise errno may be stale.
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        if (const int sysErr = db ? sqlite3_system_errno(db) : 0; sysErr != 0)
            text += std::string(" (") + std::strerror(sysErr) + ")";
        break;
    default:
        break;
    }
    return text;
}

// SQLite's reports may run over several lines; a log line and a message must not.
std::string OneLine(std::string text) {
    constexpr size_t kMax = 200;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::optional<std::pair<dev_t, ino_t>> FileIdentity(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

Check Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    return {Classify(rc), Describe(db, rc)};
}

// Runs a statement and places its first row's first column in *row ("" when there is no row).
Check QueryText(sqlite3* db, const char* sql, std::string* row) {
    row->clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (text) *row = text;
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    Check result;
    if (rc != SQLITE_OK) result = {Classify(rc), Describe(db, rc)};
    sqlite3_finalize(stmt);
    return result;
}

// Takes the file for this process, checks it is a sound store, then makes it ready for writes.
// Nothing is written until the file is known to be a store, so a file moved aside stays as found.
Check Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The values are mirrored in memory, so one process at a time may own the file: a second
    // running copy is refused at open instead of overwriting this one's records.
    Check check = Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    if (check.health != Health::Ok) return check;

    std::string row;
    check = QueryText(db, "PRAGMA quick_check", &row); // a file that is not a database fails here
    if (check.health != Health::Ok) return check;
    if (row != "ok") return {Health::Damaged, "integrity check failed: " + OneLine(row)};
    check = QueryText(db, "SELECT name FROM sqlite_schema WHERE name <> 'prefs' AND name NOT GLOB 'sqlite_*'",
                      &row);
    if (check.health != Health::Ok) return check;
    if (!row.empty()) return {Health::Damaged, "it holds \"" + row + "\", which is not a preference store's"};
    check = QueryText(db, "SELECT name FROM sqlite_schema WHERE name = 'prefs'", &row);
    if (check.health != Health::Ok) return check;
    if (!row.empty()) {
        // Our own statement fails to compile only on a table laid out differently.
        sqlite3_stmt* probe = nullptr;
        const int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if ((rc & 0xff) == SQLITE_ERROR)
            return {Health::Damaged, "its table \"prefs\" is not a preference store's: " + Describe(db, rc)};
        if (rc != SQLITE_OK) return {Classify(rc), Describe(db, rc)};
    }
    if (sqlite3_db_readonly(db, "main") == 1) return {Health::Unwritable, "the file is read-only"};

    const std::string journalMode = std::string("PRAGMA journal_mode=") + StoreFile::JournalMode();
    check = QueryText(db, journalMode.c_str(), &row);
    if (check.health != Health::Ok) return check;
    // WAL with NORMAL keeps every commit across a crash or kill without an fsync per write; other
    // journal modes need FULL for the same.
    check = Exec(db, row == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (check.health != Health::Ok) return check;
    check = Exec(db, "CREATE TABLE IF NOT EXISTS prefs("
                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    if (check.health != Health::Ok) return check;
    // A real write: a file that opens but cannot be written is found now, not on first use.
    return Exec(db, "PRAGMA user_version=1");
}

std::optional<Prefs::Value> ColumnValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    const int valueType = sqlite3_column_type(stmt, valueColumn);
    switch (static_cast<StoredType>(sqlite3_column_int(stmt, typeColumn))) {
    case StoredType::Int:
        if (valueType == SQLITE_INTEGER) return sqlite3_column_int(stmt, valueColumn);
        break;
    case StoredType::Float:
        if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
            return static_cast<float>(sqlite3_column_double(stmt, valueColumn));
        if (valueType == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN(); // SQLite keeps NaN as NULL
        break;
    case StoredType::String:
        if (valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, valueColumn)));
        }
        break;
    }
    return std::nullopt;
}

// The store: every value is held in memory, read from the file once at open, and every change is
// written through at once. Changes the file did not take stay marked and go with the next write.
class Store {
  public:
    Prefs::OpenResult Open(const fs::path& file, std::string* message);
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return open_; }

    const Prefs::Value* Find(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Prefs::Value>& Values() const { return values_; }
    void Set(const std::string& key, Prefs::Value value);
    void Delete(const std::string& key);
    void DeleteAll();
    int FailedWrites() const { return failedWrites_; }

  private:
    Check Attach(const fs::path& file, std::map<std::string, Prefs::Value>* values);
    bool MoveAside(const fs::path& file, const std::string& reason, std::string* error);
    void Detach();
    bool Reattach();
    void Flush();
    int WriteKey(const std::string& key);
    bool Writable(const std::string& what);
    void Fail(const std::string& kind, const std::string& text);
    std::string Name() const { return file_.string(); }

    bool open_ = false;
    sqlite3* db_ = nullptr; // null for a store in memory, or while the file cannot be reopened
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    fs::path file_; // empty for a store in memory
    std::optional<std::pair<dev_t, ino_t>> identity_;

    std::map<std::string, Prefs::Value> values_;
    // Keys written since the last flush. A vector keeps its storage between flushes, so a write
    // in steady play (a gem picked up) allocates nothing.
    std::vector<std::string> dirty_;
    void MarkDirty(const std::string& key) {
        if (std::find(dirty_.begin(), dirty_.end(), key) == dirty_.end()) dirty_.push_back(key);
    }
    bool dirtyAll_ = false; // every stored row must go before dirty_ is written

    std::set<std::string> loggedFailures_;
    int failedWrites_ = 0;
    bool failing_ = false;
};

Check Store::Attach(const fs::path& file, std::map<std::string, Prefs::Value>* values) {
    SqliteMemory::Install(); // a write in steady play takes nothing from the heap
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Check check;
    if (rc != SQLITE_OK) check = {Health::Unwritable, Describe(db, rc)};
    if (check.health == Health::Ok) check = Configure(db);

    sqlite3_stmt* statements[3] = {};
    const char* sql[3] = {
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "DELETE FROM prefs WHERE key = ?1",
        "DELETE FROM prefs",
    };
    for (int i = 0; i < 3 && check.health == Health::Ok; ++i) {
        rc = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
        if (rc != SQLITE_OK) check = {Classify(rc), Describe(db, rc)};
    }

    int unreadable = 0;
    if (check.health == Health::Ok && values) {
        sqlite3_stmt* all = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            auto value = ColumnValue(all, 1, 2);
            if (key && value)
                values->insert_or_assign(std::string(key, static_cast<size_t>(sqlite3_column_bytes(all, 0))),
                                         std::move(*value));
            else
                ++unreadable;
        }
        if (rc != SQLITE_DONE) check = {Classify(rc), Describe(db, rc)};
        sqlite3_finalize(all);
    }

    if (check.health != Health::Ok) {
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
        sqlite3_close(db);
        return check;
    }
    if (unreadable > 0)
        Log::Warning("Preference store " + file.string() + " skipped " + std::to_string(unreadable) +
                     " values it cannot read");
    db_ = db;
    set_ = statements[0];
    erase_ = statements[1];
    eraseAll_ = statements[2];
    file_ = file;
    identity_ = FileIdentity(file);
    return {};
}

void Store::Detach() {
    for (sqlite3_stmt** stmt : {&set_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool Store::MoveAside(const fs::path& file, const std::string& reason, std::string* error) {
    const std::string base = file.filename().string() + ".damaged-" + TimeStamp();
    std::error_code ec;
    fs::path aside;
    for (int n = 1; aside.empty(); ++n) {
        if (n > 1000) {
            *error = "it is damaged (" + reason + ") and every name to move it aside is taken";
            return false;
        }
        fs::path candidate = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(candidate, ec))) aside = candidate;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        *error = "it is damaged (" + reason + ") and cannot be moved aside: " + ec.message();
        return false;
    }
    // The journal belongs to the damaged file; left in place it would be replayed into the new one.
    std::error_code ignored;
    if (fs::exists(WithSuffix(file, "-wal"), ignored))
        fs::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ignored);
    fs::remove(WithSuffix(file, "-shm"), ignored);
    Log::Warning("Preference store " + file.string() + " is damaged (" + reason + "); moved aside to " +
                 aside.string() + ", starting a fresh store");
    return true;
}

Prefs::OpenResult Store::Open(const fs::path& file, std::string* message) {
    Close();
    loggedFailures_.clear();
    failedWrites_ = 0;
    failing_ = false;
    auto unwritable = [&](const std::string& reason) {
        if (message) *message = "Preference store " + file.string() + " cannot be written: " + reason;
        return Prefs::OpenResult::Unwritable;
    };

    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus)) return unwritable("its folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folderStatus)) return unwritable(folder.string() + " is not a folder");
    if (fs::is_directory(fs::status(file, ec))) return unwritable("it is a folder");

    Prefs::OpenResult result = Prefs::OpenResult::Ok;
    std::map<std::string, Prefs::Value> values;
    Check check = Attach(file, &values);
    if (check.health == Health::Damaged) {
        std::string error;
        if (!MoveAside(file, check.reason, &error)) return unwritable(error);
        values.clear();
        check = Attach(file, &values);
        result = Prefs::OpenResult::Recovered;
    }
    if (check.health != Health::Ok) return unwritable(check.reason);

    values_ = std::move(values);
    open_ = true;
    if (message)
        *message = result == Prefs::OpenResult::Recovered
                       ? "Preference store " + file.string() + " was damaged and started afresh"
                       : std::string();
    return result;
}

void Store::OpenInMemory() {
    Close();
    loggedFailures_.clear();
    failedWrites_ = 0;
    failing_ = false;
    file_.clear();
    identity_.reset();
    open_ = true;
}

void Store::Close() {
    if (!open_) return;
    if (dirtyAll_ || !dirty_.empty()) Flush();
    if (dirtyAll_ || !dirty_.empty())
        Log::Error("Preference store " + Name() + " closed with " + std::to_string(dirty_.size()) +
                   " unsaved changes");
    Detach();
    open_ = false;
    values_.clear();
    dirty_.clear();
    dirtyAll_ = false;
}

bool Store::Writable(const std::string& what) {
    if (open_) return true;
    ++failedWrites_;
    if (loggedFailures_.insert("closed").second)
        Log::Error("Preference store is not open; " + what + " not saved");
    return false;
}

void Store::Set(const std::string& key, Prefs::Value value) {
    if (!Writable("\"" + key + "\" was")) return;
    values_.insert_or_assign(key, std::move(value));
    MarkDirty(key);
    Flush();
}

void Store::Delete(const std::string& key) {
    if (!Writable("the deletion of \"" + key + "\" was")) return;
    values_.erase(key);
    MarkDirty(key);
    Flush();
}

void Store::DeleteAll() {
    if (!Writable("the deletion of every key was")) return;
    values_.clear();
    dirty_.clear();
    dirtyAll_ = true;
    Flush();
}

// The file was deleted or replaced under the open connection, whose writes would no longer reach
// the path: starts the file again and marks every value to be written into it.
bool Store::Reattach() {
    std::error_code ec;
    if (!fs::is_directory(file_.parent_path(), ec)) return false;
    Detach();
    fs::remove(WithSuffix(file_, "-wal"), ec);
    fs::remove(WithSuffix(file_, "-shm"), ec);
    if (Attach(file_, nullptr).health != Health::Ok) return false;
    dirtyAll_ = true;
    for (const auto& entry : values_)
        MarkDirty(entry.first);
    Log::Warning("Preference store " + file_.string() + " was removed while open and has been written again");
    return true;
}

int Store::WriteKey(const std::string& key) {
    auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? erase_ : set_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
        const Prefs::Value& value = it->second;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void Store::Flush() {
    if (file_.empty()) { // in memory: nothing to write to
        dirty_.clear();
        dirtyAll_ = false;
        return;
    }
    if ((!db_ || FileIdentity(file_) != identity_ || !identity_) && !Reattach()) {
        Fail("removed", "Preference store " + Name() +
                            " was removed while open and cannot be written again; changes are kept in "
                            "memory for this session");
        return;
    }

    // One change commits on its own; several go in one transaction, so the file takes all or none.
    const bool batch = dirtyAll_ || dirty_.size() > 1;
    int rc = batch ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    std::string failedKey;
    if (rc == SQLITE_OK && dirtyAll_) {
        rc = sqlite3_step(eraseAll_);
        sqlite3_reset(eraseAll_);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        rc = WriteKey(*it);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        else
            failedKey = *it;
    }
    if (batch && rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = Describe(db_, rc);
        if (batch && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Fail(std::to_string(rc & 0xff),
             "Preference store " + Name() + " could not save " +
                 (failedKey.empty() ? std::string("its changes") : "\"" + failedKey + "\"") + ": " + reason +
                 "; kept in memory for this session");
        return;
    }
    dirty_.clear();
    dirtyAll_ = false;
    StoreFile::Committed(file_);
    if (failing_) {
        failing_ = false;
        loggedFailures_.clear();
        Log::Info("Preference store " + Name() + " is saving again");
    }
}

void Store::Fail(const std::string& kind, const std::string& text) {
    ++failedWrites_;
    failing_ = true;
    if (loggedFailures_.insert(kind).second) Log::Error(text);
}

Store& TheStore() {
    static Store store;
    return store;
}

template <typename T> T Get(const std::string& key, T defaultValue) {
    const Prefs::Value* value = TheStore().Find(key);
    const T* stored = value ? std::get_if<T>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

} // namespace

Prefs::OpenResult Prefs::Open(const fs::path& file, std::string* message) {
    return TheStore().Open(file, message);
}
void Prefs::OpenInMemory() {
    TheStore().OpenInMemory();
}
void Prefs::Close() {
    TheStore().Close();
}
bool Prefs::IsOpen() {
    return TheStore().IsOpen();
}

void Prefs::SetInt(const std::string& key, int value) {
    TheStore().Set(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    TheStore().Set(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    TheStore().Set(key, value);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool Prefs::HasKey(const std::string& key) {
    return TheStore().Find(key) != nullptr;
}
void Prefs::DeleteKey(const std::string& key) {
    TheStore().Delete(key);
}
void Prefs::DeleteAll() {
    TheStore().DeleteAll();
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    keys.reserve(TheStore().Values().size());
    for (const auto& entry : TheStore().Values())
        keys.push_back(entry.first);
    return keys;
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::All() {
    const auto& values = TheStore().Values();
    return {values.begin(), values.end()};
}

int Prefs::FailedWrites() {
    return TheStore().FailedWrites();
}
