#include "platform/store/StoreDatabase.h"

#include "platform/store/SqliteMemory.h"

#include "platform/log/Excerpt.h"
#include "platform/log/Log.h"
#include "platform/store/StoreFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Health = StoreDatabase::Health;
using Values = StoreDatabase::Values;

// Stored in the type column; the value column holds INTEGER, REAL or TEXT to match.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Long enough for a previous run that is still closing the file.
constexpr int kBusyTimeoutMs = 250;

// The one layout the store writes, as SQLite keeps its text in the schema.
constexpr const char* kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

struct Check {
    Health health = Health::Ok;
    std::string reason;
    bool ok() const { return health == Health::Ok; }
};

// A failure of the place (the disk, the folder, another program holding the file) leaves the file
// as it is; any other failure comes from what the file holds, so it cannot serve as a store (a
// crafted file makes SQLite report "out of memory" too).
Health Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
        return Health::Unwritable;
    default:
        return Health::Damaged;
    }
}

// Text from a file or from SQLite in a log line or a message: one line, printable, bounded.
std::string OneLine(std::string text) {
    constexpr size_t kMax = 200;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
}

std::string DescribeError(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "it is in use by another running program (" + OneLine(text) + ")";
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
    return OneLine(text);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// The entry the path names itself, a symbolic link included.
std::optional<std::pair<dev_t, ino_t>> LinkIdentity(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

bool IsLink(const fs::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The files SQLite keeps beside a store while it works on it.
constexpr const char* kJournals[] = {"-wal", "-journal"};

void RemoveWithJournals(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-journal", "-shm"})
        ::unlink(WithSuffix(file, suffix).c_str());
}

Check Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    return {Classify(rc), DescribeError(db, rc)};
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
    if (rc != SQLITE_OK) result = {Classify(rc), DescribeError(db, rc)};
    sqlite3_finalize(stmt);
    return result;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::optional<Prefs::Value> ColumnValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    const int valueType = sqlite3_column_type(stmt, valueColumn);
    if (sqlite3_column_type(stmt, typeColumn) != SQLITE_INTEGER) return std::nullopt;
    switch (static_cast<StoredType>(sqlite3_column_int64(stmt, typeColumn))) {
    case StoredType::Int:
        // A whole number beyond an int (an edited file) is held at the end of the range it passed.
        if (valueType == SQLITE_INTEGER)
            return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(stmt, valueColumn),
                                                              std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
        break;
    case StoredType::Float:
        if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
            return static_cast<float>(sqlite3_column_double(stmt, valueColumn));
        if (valueType == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN(); // SQLite keeps NaN as NULL
        break;
    case StoredType::String:
        if (valueType == SQLITE_TEXT) return ColumnText(stmt, valueColumn);
        break;
    }
    return std::nullopt;
}

// Opens a connection that does not follow a final symbolic link and, until the file is accepted,
// leaves it as found: closing does not fold the journal into it.
int OpenConnection(const fs::path& file, sqlite3** db) {
    SqliteMemory::Install(); // a write in steady play takes nothing from the heap
    int rc = sqlite3_open_v2(file.c_str(), db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    // The file is outside data: its schema runs no function with side effects and cannot be
    // rewritten as a table.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The values are mirrored in memory, so one process at a time may own the file: a second
    // running copy is refused at open instead of overwriting this one's records.
    rc = sqlite3_exec(*db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    return rc;
}

// What a look at a file found: whether it serves as a store, and what is extra in it.
struct Verdict {
    Check check;
    bool salvageable = false;                                // damaged, but values may still be read from it
    std::vector<std::pair<std::string, std::string>> extras; // {"INDEX" or "TRIGGER", name} on prefs
};

bool SameName(const std::string& a, const char* b) {
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

Verdict Judge(sqlite3* db) {
    Verdict v;
    std::string row;
    // The full check: a store is small, and the quick one lets through damage that only a write
    // would meet. A file that is not a database fails here.
    v.check = QueryText(db, "PRAGMA integrity_check", &row);
    if (!v.check.ok()) {
        v.salvageable = v.check.health == Health::Damaged;
        return v;
    }
    if (row != "ok") {
        v.check = {Health::Damaged, "integrity check failed: " + OneLine(row)};
        v.salvageable = true;
        return v;
    }

    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &stmt, nullptr);
    bool hasPrefs = false;
    std::string prefsType, prefsSql, otherTable;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string type = ColumnText(stmt, 0), name = ColumnText(stmt, 1), table = ColumnText(stmt, 2);
        if (SameName(name, "prefs")) {
            hasPrefs = true;
            prefsType = type;
            prefsSql = ColumnText(stmt, 3);
        } else if (sqlite3_strnicmp(name.c_str(), "sqlite_", 7) == 0) {
            continue;
        } else if ((type == "index" || type == "trigger") && SameName(table, "prefs")) {
            v.extras.emplace_back(type == "index" ? "INDEX" : "TRIGGER", name);
        } else if (type == "table" && otherTable.empty()) {
            otherTable = name;
        }
    }
    if (rc != SQLITE_DONE) v.check = {Classify(rc), DescribeError(db, rc)};
    sqlite3_finalize(stmt);
    if (!v.check.ok()) {
        v.salvageable = v.check.health == Health::Damaged;
        return v;
    }
    if (!hasPrefs && !otherTable.empty())
        return {
            {Health::Damaged, "it holds \"" + OneLine(otherTable) + "\" and no preference table"}, false, {}};
    if (hasPrefs && (prefsType != "table" || prefsSql != kTableSql))
        return {{Health::Damaged, "its \"prefs\" is not laid out as a preference store's"}, true, {}};
    if (sqlite3_db_readonly(db, "main") == 1) {
        // Read-only by its permissions, or by a header that allows reading only.
        const char* path = sqlite3_db_filename(db, "main");
        if (path && ::access(path, W_OK) == 0)
            return {{Health::Damaged, "its header allows reading only"}, true, {}};
        return {{Health::Unwritable, "the file is read-only"}, false, {}};
    }
    return v;
}

// Makes an accepted file ready for writes: drops what would change how writes behave, then a
// real write, so a file that opens but cannot be written is found now and not on first use.
Check Accept(sqlite3* db, const Verdict& verdict, const fs::path& file) {
    for (const auto& [kind, name] : verdict.extras) {
        char* sql = sqlite3_mprintf("DROP %s IF EXISTS \"%w\"", kind.c_str(), name.c_str());
        Check check = sql ? Exec(db, sql) : Check{Health::Unwritable, "out of memory"};
        sqlite3_free(sql);
        if (!check.ok()) return check;
    }
    if (!verdict.extras.empty())
        Log::Warning("Preference store " + file.string() + " dropped " +
                     std::to_string(verdict.extras.size()) +
                     " indexes or triggers of its table that were not its own (\"" +
                     OneLine(verdict.extras.front().second) + "\" first)");

    std::string mode;
    const std::string journalMode = std::string("PRAGMA journal_mode=") + StoreFile::JournalMode();
    Check check = QueryText(db, journalMode.c_str(), &mode);
    if (!check.ok()) return check;
    // WAL with NORMAL keeps every commit across a killed or crashed process without an fsync per
    // write; other journal modes need FULL for the same.
    check = Exec(db, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (!check.ok()) return check;
    check = Exec(db, "CREATE TABLE IF NOT EXISTS prefs("
                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    if (!check.ok()) return check;
    check = Exec(db, "PRAGMA user_version=1");
    if (!check.ok()) return check;
    // The file is the store's now: a clean close folds the journal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// Reads rows of key, type, value. With replace, a later row of a key wins; without, the first.
// *unreadable counts rows whose type and value do not match. SQLITE_DONE when every row was read.
int ReadRows(sqlite3* db, const char* sql, Values* values, int* unreadable, bool replace) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        auto value = ColumnValue(stmt, 1, 2);
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || !value) {
            ++*unreadable;
            continue;
        }
        std::string key = ColumnText(stmt, 0);
        if (const int* i = std::get_if<int>(&*value); i && sqlite3_column_int64(stmt, 2) != *i)
            Log::Warning("Preference store: \"" + Excerpt(key) + "\" holds " +
                         std::to_string(sqlite3_column_int64(stmt, 2)) +
                         ", beyond the range of its type; it reads as " + std::to_string(*i));
        if (replace)
            values->insert_or_assign(std::move(key), std::move(*value));
        else
            values->try_emplace(std::move(key), std::move(*value));
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Everything that can still be read from a damaged file, read only.
void Salvage(sqlite3* db, Values* values) {
    // Past a damaged schema entry: the table is read as it is, and nothing is written.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    int unreadable = 0;
    // A scan stops at the first damaged page; one from the other end reaches the rows beyond it.
    if (ReadRows(db, kSelectAll, values, &unreadable, true) != SQLITE_DONE)
        ReadRows(db, "SELECT key, type, value FROM prefs ORDER BY key DESC", values, &unreadable, false);
}

int BindAndStep(sqlite3_stmt* stmt, const std::string& key, const Prefs::Value* value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

constexpr const char* kPutSql = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// A name beside file for the damaged file, never over an earlier one.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.filename().string() + ".damaged-" + TimeStamp();
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        if (!LinkIdentity(candidate) && !LinkIdentity(WithSuffix(candidate, "-wal"))) return candidate;
    }
    return {};
}

// Writes values into a new store at fresh, closed cleanly so it is one file with no journal.
bool WriteFresh(const fs::path& fresh, const Values& values, std::string* reason) {
    RemoveWithJournals(fresh); // left by an earlier try that was cut short
    sqlite3* db = nullptr;
    int rc = OpenConnection(fresh, &db);
    Check check = rc == SQLITE_OK ? Judge(db).check : Check{Health::Unwritable, DescribeError(db, rc)};
    if (check.ok()) check = Accept(db, {}, fresh);
    if (check.ok()) check = Exec(db, "BEGIN IMMEDIATE");
    if (check.ok()) {
        sqlite3_stmt* put = nullptr;
        rc = sqlite3_prepare_v2(db, kPutSql, -1, &put, nullptr);
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it)
            rc = BindAndStep(put, it->first, &it->second);
        sqlite3_finalize(put);
        if (rc != SQLITE_OK) check = {Classify(rc), DescribeError(db, rc)};
    }
    if (check.ok()) check = Exec(db, "COMMIT");
    sqlite3_close(db);
    if (check.ok() && LinkIdentity(WithSuffix(fresh, "-wal")))
        check = {Health::Unwritable, "its journal could not be folded into it"};
    if (!check.ok()) {
        RemoveWithJournals(fresh);
        *reason = check.reason;
    }
    return check.ok();
}

// Puts the fresh file in the place of the damaged one, which is kept under the aside name with
// its journal.
bool SwapIn(const fs::path& file, const fs::path& fresh, const fs::path& aside, std::string* reason) {
    std::error_code ec;
    // A second name first, so the rename below replaces the damaged file in one step.
    const bool linked = ::link(file.c_str(), aside.c_str()) == 0;
    if (!linked) {
        fs::rename(file, aside, ec);
        if (ec) {
            *reason = "cannot be moved aside: " + ec.message();
            return false;
        }
    }
    // Its journal belongs to the damaged file; left in place it would be replayed into the new one.
    for (const char* suffix : kJournals) {
        const fs::path journal = WithSuffix(file, suffix);
        if (!LinkIdentity(journal)) continue;
        fs::rename(journal, WithSuffix(aside, suffix), ec);
        if (ec && ::unlink(journal.c_str()) != 0) {
            *reason = "its journal " + journal.string() + " cannot be moved aside: " + ec.message();
            if (!linked) fs::rename(aside, file, ec);
            return false;
        }
    }
    ::unlink(WithSuffix(file, "-shm").c_str());
    fs::rename(fresh, file, ec);
    if (ec) {
        *reason = "the fresh store cannot take its place: " + ec.message();
        std::error_code ignored;
        if (!linked) fs::rename(aside, file, ignored);
        return false;
    }
    return true;
}

// A journal is never a symbolic link: one planted there would have SQLite write through it.
void RemovePlantedLinks(const fs::path& file) {
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        const fs::path journal = WithSuffix(file, suffix);
        if (IsLink(journal) && ::unlink(journal.c_str()) == 0)
            Log::Warning("Preference store " + file.string() + ": removed the symbolic link " +
                         journal.string() + " that stood in the place of its journal");
    }
}

} // namespace

bool StoreDatabase::Attach(const fs::path& file, Values* values, std::string* reason, Health* health) {
    sqlite3* db = nullptr;
    const int openRc = OpenConnection(file, &db);
    Verdict v;
    if (openRc != SQLITE_OK)
        v.check = {Health::Unwritable, DescribeError(db, openRc)};
    else
        v = Judge(db);
    if (v.check.ok()) v.check = Accept(db, v, file);

    sqlite3_stmt* statements[3] = {};
    const char* sql[3] = {kPutSql, "DELETE FROM prefs WHERE key = ?1", "DELETE FROM prefs"};
    for (int i = 0; i < 3 && v.check.ok(); ++i) {
        const int rc = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
        if (rc != SQLITE_OK) v.check = {Classify(rc), DescribeError(db, rc)};
    }

    int unreadable = 0;
    if (v.check.ok() && values) {
        const int rc = ReadRows(db, kSelectAll, values, &unreadable, true);
        if (rc != SQLITE_DONE) {
            v.check = {Classify(rc), DescribeError(db, rc)};
            v.salvageable = true;
        }
    }

    if (!v.check.ok()) {
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
        if (v.check.health == Health::Damaged && v.salvageable && values && db) Salvage(db, values);
        sqlite3_close(db);
        *health = v.check.health;
        *reason = v.check.reason;
        return false;
    }
    if (unreadable > 0)
        Log::Warning("Preference store " + file.string() + " skipped " + std::to_string(unreadable) +
                     " values it cannot read");
    db_ = db;
    put_ = statements[0];
    erase_ = statements[1];
    eraseAll_ = statements[2];
    file_ = file;
    identity_ = LinkIdentity(file);
    return true;
}

StoreDatabase::Opened StoreDatabase::Open(const fs::path& file, Values* values) {
    Close();
    file_ = file;
    identity_.reset();
    Opened result;
    auto unwritable = [&](const std::string& reason) {
        result.health = Health::Unwritable;
        result.reason = reason;
        values->clear();
        return result;
    };

    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus)) return unwritable("its folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folderStatus)) return unwritable(folder.string() + " is not a folder");
    if (fs::is_directory(fs::symlink_status(file, ec))) return unwritable("it is a folder");

    RemovePlantedLinks(file);
    if (IsLink(file)) {
        // Not followed: the link is moved aside, its target untouched.
        const fs::path aside = AsideName(file);
        if (!aside.empty()) fs::rename(file, aside, ec);
        if (aside.empty() || ec)
            return unwritable("it is a symbolic link and cannot be moved aside" +
                              (ec ? ": " + ec.message() : std::string()));
        result.recovered = true;
        result.note = "Preference store " + file.string() +
                      " was a symbolic link, which is not followed; moved aside to " + aside.string() +
                      ", starting a fresh store";
        Log::Warning(result.note);
    }

    Health health = Health::Ok;
    std::string reason;
    values->clear();
    if (Attach(file, values, &reason, &health)) return result;
    if (health != Health::Damaged) return unwritable(reason);

    // Damaged: Attach closed it untouched and left in *values what could still be read.
    const Values carried = std::move(*values);
    values->clear();
    std::string error;
    if (!Replace(carried, reason, &result.note, &error)) return unwritable(error);
    result.recovered = true;
    Close(); // opened again to read back what was carried
    if (!Attach(file, values, &reason, &health)) return unwritable(reason);
    return result;
}

bool StoreDatabase::Replace(const Values& values, const std::string& why, std::string* note,
                            std::string* reason) {
    Close();
    const fs::path aside = AsideName(file_);
    if (aside.empty()) {
        *reason = "it is damaged (" + why + ") and every name to move it aside is taken";
        return false;
    }
    const fs::path fresh = WithSuffix(file_, ".fresh-" + std::to_string(::getpid()));
    std::string error;
    if (!WriteFresh(fresh, values, &error)) {
        *reason = "it is damaged (" + why + ") and a fresh store cannot be written: " + error;
        return false;
    }
    if (!SwapIn(file_, fresh, aside, &error)) {
        RemoveWithJournals(fresh);
        *reason = "it is damaged (" + why + ") and " + error;
        return false;
    }
    *note = "Preference store " + file_.string() + " is damaged (" + why + "); moved aside to " +
            aside.string() + ", carried " + std::to_string(values.size()) +
            (values.size() == 1 ? " value" : " values") + " into a fresh store";
    Log::Warning(*note);
    Health health = Health::Ok;
    return Attach(file_, nullptr, reason, &health);
}

bool StoreDatabase::IsDamage(int rc) {
    return Classify(rc) == Health::Damaged;
}

StoreDatabase::Health StoreDatabase::Reopen(bool* replaced, std::string* reason) {
    Close();
    const std::optional<Identity> now = LinkIdentity(file_);
    *replaced = !now || !identity_ || *now != *identity_;
    if (IsLink(file_)) {
        *reason = "it has been replaced by a symbolic link, which is not followed";
        return Health::Damaged;
    }
    RemovePlantedLinks(file_);
    // The journal of a file that is gone would be replayed into the new one.
    if (!now) RemoveWithJournals(file_);
    Health health = Health::Ok;
    return Attach(file_, nullptr, reason, &health) ? Health::Ok : health;
}

void StoreDatabase::Close() {
    if (!db_) return;
    // A connection whose file has been removed or replaced must not fold its journal into, or
    // remove the journal of, whatever the path names now.
    if (!StillAtPath()) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (sqlite3_stmt** stmt : {&put_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool StoreDatabase::StillAtPath() const {
    return db_ && identity_ && LinkIdentity(file_) == identity_;
}

int StoreDatabase::Begin() {
    return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

int StoreDatabase::Put(const std::string& key, const Prefs::Value& value) {
    return BindAndStep(put_, key, &value);
}

int StoreDatabase::Erase(const std::string& key) {
    return BindAndStep(erase_, key, nullptr);
}

int StoreDatabase::EraseAll() {
    const int rc = sqlite3_step(eraseAll_);
    sqlite3_reset(eraseAll_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int StoreDatabase::Commit() {
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void StoreDatabase::Rollback() {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string StoreDatabase::Describe(int rc) const {
    return DescribeError(db_, rc);
}
