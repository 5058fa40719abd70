/*
 * Keeps typed key-value preferences in a SQLite file, with one process-wide Store behind the
 * static functions. A write enters the pending map and is flushed at once; what cannot be saved
 * stays there, and reads look there before the database, so the session sees its own values even
 * when the disk fails. Open moves a damaged file aside and starts afresh, while Flush notices a
 * file removed under the open connection and writes it again. Without an open store, reads find
 * nothing and writes count as failed. Store has no lock of its own.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/log/Log.h"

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

// How long a statement waits for another connection's lock before it fails as busy. Classify
// counts busy as Unwritable, so a locked file is not taken for a damaged one.
constexpr int kBusyTimeoutMs = 250;

// Decides the file's fate in Open: Damaged gets it moved aside and replaced, Unwritable leaves it
// where it is.
enum class Health { Ok, Damaged, Unwritable };

// The default value means success, which is why functions here return {} when all went well.
struct Check {
    Health health = Health::Ok;
    std::string reason;
};

// The low byte of an extended code is its primary code: 266 (a read error) & 0xff = 10,
// SQLITE_IOERR, hence Unwritable.
Health Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR: // a database whose tables are not ours
        return Health::Damaged;
    default:
        return Health::Unwritable;
    }
}

// Call it straight after the failure: the connection's message is replaced by later calls on the
// same connection.
std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The system's reason only where the system had a part; otherwise it may be a stale errno.
    switch (rc & 0xff) {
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

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 8 + 1 + 6 characters and a terminator, 16 bytes in all.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Device and inode tell whether a path still leads to the same file. While a connection holds the
// old file open its inode cannot be reused, so a replacement at the same path has a different
// pair. Empty when the file cannot be examined.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

// Appends to the name without a separator, as SQLite names its side files: prefs.db becomes
// prefs.db-wal.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Owns the connection, its prepared statements and the changes not yet saved. The statements
// belong to db_, so they must be finalized before it is closed or swapped and prepared anew
// afterwards.
class Store {
public:
    PlayerPrefs::OpenResult Open(const fs::path& file, std::string* message);
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    std::optional<PlayerPrefs::Value> Read(const std::string& key);
    void Write(const std::string& key, std::optional<PlayerPrefs::Value> value);
    void ClearAll();
    std::map<std::string, PlayerPrefs::Value> ReadAll();
    int FailedWrites() const { return failedWrites_; }

private:
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* erase = nullptr;
        sqlite3_stmt* eraseAll = nullptr;
        sqlite3_stmt* all = nullptr;
    };

    static Check Configure(sqlite3* db, bool inMemory);
    Check Prepare();
    void Finalize();
    void ResetSession();
    Check Attach(const fs::path& file);
    bool MoveAside(const fs::path& file, const std::string& reason, std::string* error);

    bool FileIntact() const;
    bool Reattach();
    bool Flush();
    int Execute(const std::string& key, const std::optional<PlayerPrefs::Value>& value);
    int ExecuteClearAll();
    void Fail(const std::string& kind, const std::string& text);
    std::string Name() const { return inMemory_ ? std::string("(in memory)") : file_.string(); }

    sqlite3* db_ = nullptr;
    Statements st_;
    fs::path file_;
    bool inMemory_ = false;
    // The file as it was when attached. Empty after a failed Reattach, which makes the next Flush
    // try again.
    std::optional<std::pair<dev_t, ino_t>> identity_;

    // Writes not yet in the file, by key; an empty value is a deletion. Read before the database.
    std::map<std::string, std::optional<PlayerPrefs::Value>> pending_;
    // The deletion is older than everything in pending_, because ClearAll empties that map first.
    // Flush therefore deletes before it writes, and Read takes a key missing from pending_ as
    // absent.
    bool pendingClearAll_ = false;
    // Kinds of failure already logged, so that a lasting fault does not fill the log.
    std::set<std::string> loggedFailures_;
    // Counts failed attempts, not keys: one value that fails in three flushes adds three.
    int failedWrites_ = 0;
    bool failing_ = false;
};

Check Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is not needed, as Describe reads the message from the connection; it still has to
    // be freed here.
    sqlite3_free(error);
    if (rc == SQLITE_OK) return {};
    return {Classify(rc), Describe(db, rc)};
}

// Runs a statement returning one text row; the row is placed in *row.
Check QueryText(sqlite3* db, const char* sql, std::string* row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // Only the first row is read. A statement that yields none also succeeds and leaves *row
        // unchanged.
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *row = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    Check result;
    // Described before the finalize below, while the connection's message still belongs to this
    // failure.
    if (rc != SQLITE_OK) result = {Classify(rc), Describe(db, rc)};
    sqlite3_finalize(stmt);
    return result;
}

// Sets up a connection and proves it usable: journal mode, integrity check, read-only check,
// table, then a write. The first failing step ends it, and its health tells Open what to do with
// the file.
Check Store::Configure(sqlite3* db, bool inMemory) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string row;
    if (!inMemory) {
        // The first read of the header: a file that is not a database fails here.
        Check check = QueryText(db, "PRAGMA journal_mode=WAL", &row);
        if (check.health != Health::Ok) return check;
        // WAL with NORMAL keeps every commit across a crash or kill without an fsync per write;
        // other journal modes need FULL for the same.
        check = Exec(db, row == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        if (check.health != Health::Ok) return check;
        check = QueryText(db, "PRAGMA quick_check", &row);
        if (check.health != Health::Ok) return check;
        if (row != "ok") return {Health::Damaged, "integrity check failed: " + row};
        // SQLite may open a write-protected file for reading only, without failing the open
        // itself.
        if (sqlite3_db_readonly(db, "main") == 1) return {Health::Unwritable, "the file is read-only"};
    }
    // The value column has no declared type, so SQLite keeps the bound storage class as it is. An
    // existing prefs table with other columns passes here and fails later in Prepare, which
    // reports it as Damaged.
    Check check = Exec(db, "CREATE TABLE IF NOT EXISTS prefs("
                           "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    if (check.health != Health::Ok) return check;
    // A real write, so a file that opens but cannot be written is found now and not on first use.
    return Exec(db, "PRAGMA user_version=1");
}

// Stops at the first statement that does not compile; Attach then finalizes those already made.
Check Store::Prepare() {
    struct Item {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Item items[] = {
        {&st_.get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&st_.set, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&st_.erase, "DELETE FROM prefs WHERE key = ?1"},
        {&st_.eraseAll, "DELETE FROM prefs"},
        {&st_.all, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const Item& item : items) {
        int rc = sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr);
        if (rc != SQLITE_OK) return {Classify(rc), Describe(db_, rc)};
    }
    return {};
}

// Finalizing null does nothing, so this also works after a partial Prepare or when called twice.
void Store::Finalize() {
    for (sqlite3_stmt** stmt : {&st_.get, &st_.set, &st_.erase, &st_.eraseAll, &st_.all}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

// Called when a store is opened and not when it is closed, so the failure count can still be read
// after Close.
void Store::ResetSession() {
    pending_.clear();
    pendingClearAll_ = false;
    loggedFailures_.clear();
    failedWrites_ = 0;
    failing_ = false;
}

// Opens file as the store; on failure the store is left closed.
Check Store::Attach(const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Check failure{Health::Unwritable, Describe(db, rc)};
        // A failed open can still hand back a connection, which has to be closed once its message
        // has been read.
        sqlite3_close(db);
        return failure;
    }
    Check check = Configure(db, false);
    // Set before the outcome is known, because Prepare and Finalize work on the member.
    db_ = db;
    if (check.health == Health::Ok) check = Prepare();
    if (check.health != Health::Ok) {
        Finalize();
        sqlite3_close(db_);
        db_ = nullptr;
        return check;
    }
    file_ = file;
    inMemory_ = false;
    // Taken after Configure has written to the database, so the file exists by now.
    identity_ = FileIdentity(file);
    return {};
}

bool Store::MoveAside(const fs::path& file, const std::string& reason, std::string* error) {
    const std::string base = file.filename().string() + ".damaged-" + TimeStamp();
    fs::path aside;
    std::error_code ec;
    // Tries the plain stamped name, then the same with -2, -3 and so on up to -1000. The stamp is
    // only exact to the second, so two moves can meet on one name.
    for (int n = 1; aside.empty(); ++n) {
        if (n > 1000) {
            *error = "it is damaged (" + reason + ") and every name to move it aside is taken";
            return false;
        }
        fs::path candidate = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        // Looks at the link itself, so a symbolic link with a missing target also counts as a
        // taken name.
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
    // This file is only an index into the journal, which SQLite rebuilds when needed.
    fs::remove(WithSuffix(file, "-shm"), ignored);
    Log::Warning("Preference store " + file.string() + " is damaged (" + reason + "); moved aside to " +
                 aside.string() + ", starting a fresh store");
    return true;
}

// Checks the folder, attaches, and on damage moves the file aside and attaches once more. The
// second attempt does not move anything again, so a place that keeps failing ends as Unwritable
// and not in a loop. On an Unwritable result the store stays closed.
PlayerPrefs::OpenResult Store::Open(const fs::path& file, std::string* message) {
    // Close comes first: it makes a last attempt to save the previous store's pending values,
    // which ResetSession then drops.
    Close();
    ResetSession();
    auto unwritable = [&](const std::string& reason) {
        if (message) *message = "Preference store " + file.string() + " cannot be written: " + reason;
        return PlayerPrefs::OpenResult::Unwritable;
    };

    std::error_code ec;
    // A bare file name has an empty parent path and stands for the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus)) return unwritable("its folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folderStatus)) return unwritable(folder.string() + " is not a folder");
    if (fs::is_directory(fs::status(file, ec))) return unwritable("it is a folder");

    Check check = Attach(file);
    if (check.health == Health::Ok) {
        if (message) message->clear();
        return PlayerPrefs::OpenResult::Ok;
    }
    if (check.health == Health::Unwritable) return unwritable(check.reason);

    std::string error;
    if (!MoveAside(file, check.reason, &error)) return unwritable(error);
    check = Attach(file);
    if (check.health != Health::Ok) return unwritable(check.reason);
    if (message) *message = "Preference store " + file.string() + " was damaged and started afresh";
    return PlayerPrefs::OpenResult::Recovered;
}

void Store::OpenInMemory() {
    Close();
    ResetSession();
    // An in-memory database has no file to fail on.
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Configure(db_, true);
    Prepare();
    file_.clear();
    inMemory_ = true;
    identity_.reset();
}

// Tries once more to save what is pending, then gives those values up and logs how many were lost.
// Does nothing on a closed store.
void Store::Close() {
    if (!db_) return;
    if (!pending_.empty() || pendingClearAll_) Flush();
    if (!pending_.empty() || pendingClearAll_)
        Log::Error("Preference store " + Name() + " closed with " + std::to_string(pending_.size()) +
                   " unsaved values");
    Finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    pending_.clear();
    pendingClearAll_ = false;
}

// Looks in pending_, then at a pending deletion of all keys, then in the database. An empty result
// covers a missing key, a failed read and a stored value whose storage class does not fit its type
// column.
std::optional<PlayerPrefs::Value> Store::Read(const std::string& key) {
    if (!pending_.empty() || pendingClearAll_) {
        auto it = pending_.find(key);
        // A pending deletion is held as an empty value, so it reads as a missing key even while
        // the row is still in the file.
        if (it != pending_.end()) return it->second;
        if (pendingClearAll_) return std::nullopt;
    }
    if (!db_) return std::nullopt;

    sqlite3_stmt* stmt = st_.get;
    // SQLITE_STATIC binds without a copy; key outlives the step below.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<PlayerPrefs::Value> result;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const int valueType = sqlite3_column_type(stmt, 1);
        switch (static_cast<StoredType>(sqlite3_column_int(stmt, 0))) {
        case StoredType::Int:
            if (valueType == SQLITE_INTEGER) result = sqlite3_column_int(stmt, 1);
            break;
        case StoredType::Float:
            if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                result = static_cast<float>(sqlite3_column_double(stmt, 1));
            else if (valueType == SQLITE_NULL) // SQLite keeps NaN as NULL
                result = std::numeric_limits<float>::quiet_NaN();
            break;
        case StoredType::String:
            if (valueType == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                // The byte count keeps zero bytes inside the string. The copy is needed because
                // the text belongs to the statement and is gone after the reset.
                result = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
            }
            break;
        }
    } else if (rc != SQLITE_DONE) {
        if (loggedFailures_.insert("read " + std::to_string(rc & 0xff)).second)
            Log::Error("Preference store " + Name() + " could not read \"" + key + "\": " + Describe(db_, rc));
    }
    // Ends the read transaction and readies the statement for the next key.
    sqlite3_reset(stmt);
    return result;
}

// Lists the database rows and lays the pending changes over them: rows a=1, b=2 with pending a=3
// and b deleted give just a=3. Rows whose value does not fit their type are left out.
std::map<std::string, PlayerPrefs::Value> Store::ReadAll() {
    std::map<std::string, PlayerPrefs::Value> values;
    if (!db_) return values;
    // With a deletion of all keys pending, the rows still in the file no longer count.
    if (!pendingClearAll_) {
        sqlite3_stmt* stmt = st_.all;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            const int valueType = sqlite3_column_type(stmt, 2);
            switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
            case StoredType::Int:
                if (valueType == SQLITE_INTEGER) values.emplace(std::move(key), sqlite3_column_int(stmt, 2));
                break;
            case StoredType::Float:
                if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                    values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
                else if (valueType == SQLITE_NULL)
                    values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
                break;
            case StoredType::String:
                if (valueType == SQLITE_TEXT) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                    values.emplace(std::move(key),
                                   std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
                }
                break;
            }
        }
        if (rc != SQLITE_DONE && loggedFailures_.insert("read " + std::to_string(rc & 0xff)).second)
            Log::Error("Preference store " + Name() + " could not list its keys: " + Describe(db_, rc));
        sqlite3_reset(stmt);
    }
    for (const auto& [key, value] : pending_) {
        if (value)
            values.insert_or_assign(key, *value);
        else
            values.erase(key);
    }
    return values;
}

void Store::Write(const std::string& key, std::optional<PlayerPrefs::Value> value) {
    if (!db_) {
        ++failedWrites_;
        if (loggedFailures_.insert("closed").second)
            Log::Error("Preference store is not open; \"" + key + "\" was not saved");
        return;
    }
    // A newer value replaces an unsaved older one for the same key. The flush then also retries
    // whatever other keys are still pending.
    pending_.insert_or_assign(key, std::move(value));
    Flush();
}

void Store::ClearAll() {
    if (!db_) {
        ++failedWrites_;
        if (loggedFailures_.insert("closed").second)
            Log::Error("Preference store is not open; the keys were not deleted");
        return;
    }
    // Unsaved writes are older than this deletion and would otherwise come back after it.
    pending_.clear();
    pendingClearAll_ = true;
    Flush();
}

bool Store::FileIntact() const {
    if (inMemory_) return true;
    auto now = FileIdentity(file_);
    return now && identity_ && *now == *identity_;
}

// The file was deleted or replaced under the open connection, whose writes would no longer reach
// the path. Copies the open store back to the path; false while that cannot be done.
bool Store::Reattach() {
    std::error_code ec;
    if (!fs::is_directory(file_.parent_path(), ec)) return false;

    // The data goes through memory so that the old connection can be closed before its side files
    // are removed and a new file is opened at the same path.
    sqlite3* copy = nullptr;
    sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    // A page count of -1 copies the whole database in one step, and SQLITE_DONE is the only result
    // that means it is complete.
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        sqlite3_close(copy);
        return false;
    }

    Finalize();
    sqlite3_close(db_);
    db_ = copy;
    // From here on the store runs from the copy until a file takes it again.
    inMemory_ = false;
    // Prepared on the copy, so reads keep working if the file cannot be written below.
    Prepare();
    // Side files left at the path would be taken as the new file's own journal.
    fs::remove(WithSuffix(file_, "-wal"), ec);
    fs::remove(WithSuffix(file_, "-shm"), ec);

    sqlite3* fresh = nullptr;
    rc = sqlite3_open_v2(file_.c_str(), &fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        backup = sqlite3_backup_init(fresh, "main", db_, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(fresh);
        sqlite3_backup_finish(backup);
        // Comes after the copy, which replaces the file's whole content; it sets the journal mode
        // and checks the result.
        if (rc == SQLITE_DONE) rc = Configure(fresh, false).health == Health::Ok ? SQLITE_OK : SQLITE_ERROR;
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(fresh);
        // db_ stays on the memory copy. With no identity FileIntact is false, so the next Flush
        // comes back here.
        identity_.reset();
        return false;
    }
    Finalize();
    sqlite3_close(db_);
    db_ = fresh;
    Prepare();
    identity_ = FileIdentity(file_);
    Log::Warning("Preference store " + file_.string() + " was removed while open and has been written again");
    return true;
}

// Writes or deletes one key and returns the step's code; SQLITE_DONE is success. Deleting a key
// that is not there succeeds too.
int Store::Execute(const std::string& key, const std::optional<PlayerPrefs::Value>& value) {
    sqlite3_stmt* stmt = value ? st_.set : st_.erase;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
            // Every float fits a double exactly, so the cast back in Read gives the same number.
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // The bindings point into strings that Flush erases from pending_ right after a success, so
    // they must not stay bound.
    sqlite3_clear_bindings(stmt);
    return rc;
}

int Store::ExecuteClearAll() {
    const int rc = sqlite3_step(st_.eraseAll);
    sqlite3_reset(st_.eraseAll);
    return rc;
}

// Writes every pending change; what fails stays pending for the next write.
bool Store::Flush() {
    // Checked before each flush: writes to a deleted file would succeed on the open connection and
    // yet never reach the path.
    if (!FileIntact() && !Reattach()) {
        Fail("removed", "Preference store " + file_.string() +
                            " was removed while open and cannot be written again; changes are kept "
                            "in memory for this session");
        return false;
    }
    if (pendingClearAll_) {
        const int rc = ExecuteClearAll();
        if (rc != SQLITE_DONE) {
            Fail(std::to_string(rc & 0xff), "Preference store " + Name() + " could not delete its keys: " +
                                                 Describe(db_, rc) + "; kept in memory for this session");
            return false;
        }
        pendingClearAll_ = false;
    }
    // Each key is saved on its own and leaves the map once it is written. If b fails among a, b
    // and c, a is saved while b and c wait for the next flush.
    for (auto it = pending_.begin(); it != pending_.end();) {
        const int rc = Execute(it->first, it->second);
        if (rc != SQLITE_DONE) {
            Fail(std::to_string(rc & 0xff), "Preference store " + Name() + " could not save \"" + it->first +
                                                 "\": " + Describe(db_, rc) +
                                                 "; kept in memory for this session");
            return false;
        }
        it = pending_.erase(it);
    }
    // The first full success after a failure also forgets the logged kinds, so a later fault is
    // logged again.
    if (failing_) {
        Log::Info("Preference store " + Name() + " is saving again");
        failing_ = false;
        loggedFailures_.clear();
    }
    return true;
}

// Counts every failure but logs each kind once until saving works again.
void Store::Fail(const std::string& kind, const std::string& text) {
    ++failedWrites_;
    failing_ = true;
    if (loggedFailures_.insert(kind).second) Log::Error(text);
}

// Created on first use and without a destructor of its own, so the last attempt to save needs an
// explicit PlayerPrefs::Close.
Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

PlayerPrefs::OpenResult PlayerPrefs::Open(const fs::path& file, std::string* message) {
    return TheStore().Open(file, message);
}
void PlayerPrefs::OpenInMemory() { TheStore().OpenInMemory(); }
void PlayerPrefs::Close() { TheStore().Close(); }
bool PlayerPrefs::IsOpen() { return TheStore().IsOpen(); }

void PlayerPrefs::SetInt(const std::string& key, int value) { TheStore().Write(key, Value(value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { TheStore().Write(key, Value(value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    TheStore().Write(key, Value(value));
}

// The stored type has to match, with no conversion: after SetFloat("v", 2), GetInt("v", 7) returns
// 7.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto value = TheStore().Read(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto value = TheStore().Read(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto value = TheStore().Read(key);
    std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    // Moves out of the local copy that Read returned; the store's own value is untouched.
    return stored ? std::move(*stored) : defaultValue;
}

// True for a value of any of the three types, so a getter of another type can still return its
// default.
bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().Read(key).has_value(); }
// An empty value marks the key as deleted in pending_ until the row is gone from the file.
void PlayerPrefs::DeleteKey(const std::string& key) { TheStore().Write(key, std::nullopt); }
void PlayerPrefs::DeleteAll() { TheStore().ClearAll(); }

// Keys come out sorted and include changes not saved yet, as they are taken from the merged map.
std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> keys;
    for (auto& entry : TheStore().ReadAll()) keys.push_back(entry.first);
    return keys;
}

std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    auto values = TheStore().ReadAll();
    // Map keys are const and get copied; the values are moved out of the temporary map.
    return {std::make_move_iterator(values.begin()), std::make_move_iterator(values.end())};
}

int PlayerPrefs::FailedWrites() { return TheStore().FailedWrites(); }
