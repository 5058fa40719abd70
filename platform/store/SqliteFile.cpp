#include "platform/store/SqliteFile.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBusyTimeoutMs = 250;

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// The low byte is the primary result code, so extended codes match too: SQLITE_CORRUPT_INDEX is
// 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
bool Damaged(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

// Opens and prepares the file; the SQLite result code of the first step that failed.
int TryOpen(const fs::path& file, const char* schema, sqlite3** out) {
    sqlite3* db = nullptr;
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Another connection's lock is waited for up to this long before a call gives SQLITE_BUSY.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A damaged file shows itself on the first read.
        rc = sqlite3_exec(db, "PRAGMA schema_version;", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}
} // namespace

std::unique_ptr<SqliteFile> SqliteFile::Open(const fs::path& file, const char* schema, std::string* message) {
    sqlite3* db = nullptr;
    int rc = TryOpen(file, schema, &db);
    // Only damage moves a file aside. One that is merely locked or unwritable stays where it is
    // and its code goes to the caller.
    if (rc != SQLITE_OK && Damaged(rc) && !file.empty()) {
        fs::path aside = file;
        aside += ".damaged-" + Stamp();
        // The stamp counts whole seconds, so a second damaged file within one second gets "-2",
        // the next "-3".
        for (int n = 2; fs::exists(aside); ++n) {
            aside = file;
            aside += ".damaged-" + Stamp() + "-" + std::to_string(n);
        }
        std::error_code ec;
        fs::rename(file, aside, ec);
        Log::Warning("The store " + file.filename().string() + " was damaged (" + sqlite3_errstr(rc) +
                     "); it was moved aside as " + aside.filename().string() + " and a fresh one begins");
        // If the rename failed, rc still holds the damage code and the open fails below.
        if (!ec) rc = TryOpen(file, schema, &db);
    }
    if (rc != SQLITE_OK) {
        if (message) *message = "cannot use " + file.string() + ": " + sqlite3_errstr(rc);
        return nullptr;
    }
    return std::unique_ptr<SqliteFile>(new SqliteFile(db, file));
}

SqliteFile::~SqliteFile() {
    sqlite3_close(db_);
}

void SqliteFile::Report(const char* what) {
    // Once per file: a failing disk would otherwise write a line per statement.
    if (reported_) return;
    reported_ = true;
    Log::Error(std::string("The store ") + file_.filename().string() + ": " + what + ": " +
               sqlite3_errmsg(db_));
}

SqliteFile::Statement SqliteFile::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        Report("a statement could not be prepared");
        // The empty statement ignores binds and gives false from Step and Run, so callers may
        // chain on it unchecked.
        return {};
    }
    return Statement(stmt, this);
}

bool SqliteFile::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Report("a statement failed");
    return false;
}

int64_t SqliteFile::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

SqliteFile::Statement::Statement(Statement&& o) noexcept
    : stmt_(o.stmt_), owner_(o.owner_), failed_(o.failed_) {
    // Leaves one owner, so the handle is finalized once; finalizing null does nothing.
    o.stmt_ = nullptr;
}

SqliteFile::Statement& SqliteFile::Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(stmt_);
        stmt_ = o.stmt_;
        owner_ = o.owner_;
        failed_ = o.failed_;
        o.stmt_ = nullptr;
    }
    return *this;
}

SqliteFile::Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

SqliteFile::Statement& SqliteFile::Statement::Bind(int index, int64_t value) {
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

SqliteFile::Statement& SqliteFile::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the text at once, so the view need not outlive this call.
    if (stmt_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

SqliteFile::Statement& SqliteFile::Statement::BindNull(int index) {
    if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
    return *this;
}

bool SqliteFile::Statement::Step() {
    if (!stmt_ || failed_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // This flag is what lets Run tell an error from the normal end, since Step gives false for
        // both.
        failed_ = true;
        if (owner_) owner_->Report("a statement failed");
    }
    return false;
}

bool SqliteFile::Statement::Run() {
    if (!stmt_ || failed_) return false;
    while (Step()) {
    }
    return !failed_;
}

SqliteFile::Statement& SqliteFile::Statement::Reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    failed_ = false;
    return *this;
}

int64_t SqliteFile::Statement::Int(int column) const {
    return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string SqliteFile::Statement::Text(int column) const {
    if (!stmt_) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count keeps zeros inside the text, and is asked for after the text so that it
    // measures the UTF-8 form. NULL comes back as an empty string; IsNull tells the two apart.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

bool SqliteFile::Statement::IsNull(int column) const {
    return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
