#include "platform/store/Prefs.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

namespace fs = std::filesystem;

namespace {

// Works through its own connection and closes it again, so the store must be closed when this is
// called and later finds a finished file. A failed ASSERT leaves only this helper, not the calling
// test.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs sql in a child process that ends without closing the file, as if killed: what it wrote is
// left in the journal beside the file.
void SqlThenDie(const fs::path& file, const std::string& sql) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The last SQLite connection to close normally copies the write-ahead journal into the file
    // and deletes it. Leaving through _exit skips that, and also keeps the child from running the
    // parent's test teardown.
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class PrefsRecovery : public ::testing::Test {
  protected:
    void TearDown() override { Prefs::Close(); }

    // Records a player has, written by the store itself.
    void WriteRecords() {
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        Prefs::SetInt("best", 42);
        Prefs::SetInt("TotalGems", 139);
        Prefs::SetFloat("volume", 0.5f);
        Prefs::SetString("DayKey", "12/24/2024 18:30:00");
        Prefs::Close();
    }
    void ExpectRecords() {
        EXPECT_EQ(Prefs::GetInt("best"), 42);
        EXPECT_EQ(Prefs::GetInt("TotalGems"), 139);
        EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
        EXPECT_EQ(Prefs::GetString("DayKey"), "12/24/2024 18:30:00");
    }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-journal") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }
    // The store opens as it is from now on: no start fails or moves it again.
    void ExpectOpensAsItIs() {
        Prefs::Close();
        const size_t aside = Aside().size();
        // Two starts are needed: the first shows that the recovered file is accepted, the second
        // that a file written after the recovery is too. The store is left open for the caller,
        // holding one more key, starts.
        for (int start = 0; start < 2; ++start) {
            ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
            Prefs::SetInt("starts", start);
            Prefs::Close();
        }
        EXPECT_EQ(Aside().size(), aside);
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    }

    LogCapture log_;
    TempDir dir_;
    fs::path file_ = dir_ / "prefs.db";
};

TEST_F(PrefsRecovery, AStoreWithSomethingExtraIsKeptWithEveryValueAndStillWritable) {
    const char* extras[] = {
        "CREATE INDEX byValue ON prefs(value)",
        // Would refuse a second value of the same type, or undo every write.
        "CREATE UNIQUE INDEX \"one per type\" ON prefs(type) WHERE key IN ('TotalGems', 'time')",
        "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
        "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
        "CREATE VIEW everything AS SELECT * FROM prefs",
        "CREATE TABLE notes(text); INSERT INTO notes VALUES('kept')",
    };
    for (const char* extra : extras) {
        SCOPED_TRACE(extra);
        fs::remove(file_);
        WriteRecords();
        Sql(file_, extra);
        log_.Clear();
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        ExpectRecords();
        EXPECT_TRUE(Aside().empty());
        // Two keys that exist and one that is new, so both replacing and adding are tried against
        // the triggers. TotalGems and time are both ints, type 0, so the unique index would refuse
        // the second of them if it were still in force.
        Prefs::SetInt("best", 43);
        Prefs::SetInt("TotalGems", 140);
        Prefs::SetInt("time", 1);
        EXPECT_EQ(Prefs::FailedWrites(), 0);
        // The wipe trigger would let a write succeed and then delete the row, so zero failed
        // writes proves little until the values are read after a fresh opening.
        Prefs::Close();
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        EXPECT_EQ(Prefs::GetInt("best"), 43);
        EXPECT_EQ(Prefs::GetInt("TotalGems"), 140);
        EXPECT_EQ(Prefs::GetInt("time"), 1);
        Prefs::Close();
    }
    // Another program's table in the same file is left alone.
    sqlite3* db = nullptr;
    // The file is the one from the last round, so the notes entry must stay last in extras.
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT text FROM notes", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefsRecovery, AWholeNumberBeyondAnIntIsHeldAtTheEndOfTheRangeWithALogLine) {
    WriteRecords();
    Sql(file_, "UPDATE prefs SET value = 9000000000 WHERE key = 'TotalGems';"
               "UPDATE prefs SET value = -9000000000 WHERE key = 'best'");
    log_.Clear();
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt("best"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetString("DayKey"), "12/24/2024 18:30:00");
    EXPECT_TRUE(log_.Contains("warning", "\"TotalGems\" holds 9000000000"));
    EXPECT_TRUE(Aside().empty());
}

TEST_F(PrefsRecovery, AStoreLaidOutOtherwiseIsMovedAsideAndEveryReadableValueCarried) {
    const char* const kWithoutRowId = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value, extra "
                                      "NOT NULL DEFAULT 0) WITHOUT ROWID";
    const char* layouts[] = {
        "CREATE TABLE prefs(key TEXT, type INTEGER, value)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        kWithoutRowId,
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            fs::remove(entry.path());
        Sql(file_, std::string(layout) +
                       "; INSERT INTO prefs(key, type, value) VALUES('best', 0, 42), ('TotalGems', 0, 139), "
                       "('volume', 1, 0.5), ('DayKey', 2, '12/24/2024 18:30:00'), ('broken', 0, 'text')");
        const std::string found = ReadFile(file_);
        std::string message;
        ASSERT_EQ(Prefs::Open(file_, &message), Prefs::OpenResult::Recovered);
        EXPECT_NE(message.find("carried 4 values"), std::string::npos) << message;
        EXPECT_TRUE(log_.Contains("warning", "carried 4 values"));
        ExpectRecords();
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_EQ(ReadFile(Aside()[0]), found);
        ExpectOpensAsItIs();
        ExpectRecords();
        Prefs::Close();
    }
}

TEST_F(PrefsRecovery, ADamagedStoreCarriesEveryValueThatCanStillBeRead) {
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    // The letter follows from the key number, so a row can be checked without a list: key1027 has
    // i = 27, and 27 % 26 = 1 gives 100 times the letter b.
    for (int i = 0; i < 300; ++i)
        Prefs::SetString("key" + std::to_string(1000 + i), std::string(100, 'a' + i % 26));
    Prefs::Close();

    // One leaf page in the middle is overwritten: the rows on the others are still there.
    std::string bytes = ReadFile(file_);
    ASSERT_GT(bytes.size(), 8 * 4096u);
    // With 4096-byte pages this covers bytes 16384 to 20479, the fifth page. The first page, with
    // the header and the schema, stays intact.
    for (size_t i = 4 * 4096; i < 5 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    WriteFile(file_, bytes);

    std::string message;
    ASSERT_EQ(Prefs::Open(file_, &message), Prefs::OpenResult::Recovered);
    const auto keys = Prefs::Keys();
    EXPECT_GT(keys.size(), 200u) << message;
    EXPECT_LT(keys.size(), 300u);
    EXPECT_NE(message.find("carried " + std::to_string(keys.size()) + " values"), std::string::npos)
        << message;
    for (const std::string& key : keys) {
        const int i = std::stoi(key.substr(3)) - 1000;
        EXPECT_EQ(Prefs::GetString(key), std::string(100, 'a' + i % 26)) << key;
    }
    ExpectOpensAsItIs();
    // The one extra key is starts, written by ExpectOpensAsItIs.
    EXPECT_EQ(Prefs::Keys().size(), keys.size() + 1);
}

TEST_F(PrefsRecovery, AStoreWhoseSchemaCannotBeReadStillGivesUpItsValues) {
    WriteRecords();
    Sql(file_, "CREATE INDEX broken ON prefs(value)");
    // SQLite parses the stored CREATE text when a connection first reads the schema, so the edit
    // does not disturb this connection but makes the next one fail before it reaches any table.
    Sql(file_,
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = 'CREATE INDEX broken ON garbage garbage' "
        "WHERE name = 'broken'");
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Recovered);
    ExpectRecords();
    ExpectOpensAsItIs();
    ExpectRecords();
}

TEST_F(PrefsRecovery, AFileThatFailsItsCheckIsMovedAsideExactlyAsFoundWithItsJournal) {
    // A killed writer left every row in the journal, in a layout the store does not use.
    SqlThenDie(file_, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT, type INTEGER, value); "
                      "INSERT INTO prefs VALUES('best', 0, 42), ('TotalGems', 0, 139)");
    const fs::path journal = file_.string() + "-wal";
    ASSERT_TRUE(fs::exists(journal));
    // Read before the store opens, since opening a database that has a journal can change both
    // files.
    const std::string foundFile = ReadFile(file_), foundJournal = ReadFile(journal);

    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Recovered);
    EXPECT_EQ(Prefs::GetInt("best"), 42);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 139);
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(ReadFile(Aside()[0]), foundFile);
    // SQLite finds a journal by the name of its database plus -wal, so the copy can be read with
    // its rows only if both were renamed alike.
    EXPECT_EQ(ReadFile(Aside()[0].string() + "-wal"), foundJournal);
    ExpectOpensAsItIs();
    EXPECT_EQ(Prefs::GetInt("best"), 42);
}

TEST_F(PrefsRecovery, LinksInThePlaceOfTheStoreOrItsJournalAreNotFollowed) {
    WriteFile(dir_ / "target", "precious");
    fs::create_symlink(dir_ / "target", file_);
    std::string message;
    ASSERT_EQ(Prefs::Open(file_, &message), Prefs::OpenResult::Recovered);
    EXPECT_NE(message.find("symbolic link"), std::string::npos) << message;
    Prefs::SetInt("best", 1);
    Prefs::Close();
    EXPECT_EQ(ReadFile(dir_ / "target"), "precious");
    EXPECT_FALSE(fs::is_symlink(file_));
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(fs::is_symlink(Aside()[0]));

    // The value saved so far: 1 from above, then 2 after the -wal round and 3 after the -journal
    // round.
    int best = 1;
    for (const char* suffix : {"-wal", "-journal"}) {
        SCOPED_TRACE(suffix);
        const fs::path journal = file_.string() + suffix;
        fs::create_symlink(dir_ / "target", journal);
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        EXPECT_EQ(Prefs::GetInt("best"), best);
        Prefs::SetInt("best", ++best);
        Prefs::Close();
        EXPECT_EQ(ReadFile(dir_ / "target"), "precious");
        EXPECT_FALSE(fs::is_symlink(journal));
    }
}

} // namespace
