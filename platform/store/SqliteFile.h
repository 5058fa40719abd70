#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite database file of a local service's store. Its SQL is fixed text of the program: every
// value from outside goes in through bound parameters. A file that is damaged or not a database
// is moved aside with a log line and a fresh one begins. Main thread only.
class SqliteFile {
  public:
    // A prepared statement; values are bound by position (1 is the first "?").
    class Statement {
      public:
        Statement() = default;
        Statement(Statement&& o) noexcept;
        Statement& operator=(Statement&& o) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        bool valid() const { return stmt_ != nullptr; }
        Statement& Bind(int index, int64_t value);
        Statement& Bind(int index, std::string_view text);
        Statement& BindNull(int index);
        // Next row: true while there is one. A finished statement (or an error) gives false.
        bool Step();
        // Runs a statement that returns no rows; true when it completed.
        bool Run();
        // Ready to run again from its first row, its values unbound: a statement kept for a
        // query asked often is prepared once (preparing one takes memory from the heap).
        Statement& Reset();
        int64_t Int(int column) const;
        std::string Text(int column) const;
        bool IsNull(int column) const;

      private:
        friend class SqliteFile;
        Statement(sqlite3_stmt* stmt, SqliteFile* owner) : stmt_(stmt), owner_(owner) {}
        sqlite3_stmt* stmt_ = nullptr;
        SqliteFile* owner_ = nullptr;
        bool failed_ = false;
    };

    // Opens or creates the file and runs `schema` (CREATE TABLE IF NOT EXISTS ...). An empty path
    // opens a store in memory. Null when the file cannot be used; *message then says why.
    static std::unique_ptr<SqliteFile> Open(const std::filesystem::path& file, const char* schema,
                                            std::string* message = nullptr);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    Statement Prepare(const char* sql);
    // Fixed SQL of the program only (no values in it).
    bool Exec(const char* sql);
    int64_t LastInsertId() const;
    const std::filesystem::path& file() const { return file_; }

  private:
    SqliteFile(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    void Report(const char* what);
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    bool reported_ = false;
};
