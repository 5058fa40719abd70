/*
 * Tests PlayerPrefs as a key and value store that has to outlive crashes, damaged files and
 * vanished folders. The fixture opens a fresh file in a temporary folder for each test and closes
 * it afterwards. Most tests write, close and reopen, so that what they read comes from the file
 * and not from memory. Others act on the file behind the store's back, or fork a second process,
 * and then check the result of Open, the FailedWrites count and the captured log.
 */
#include "platform/store/PlayerPrefs.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

namespace fs = std::filesystem;

namespace {

class PlayerPrefsFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Finds the files that recovery has set aside; rfind with position 0 is a test for the prefix.
    // A write-ahead log moved along with its database is left out, so one damaged store counts
    // once.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0 &&
                entry.path().string().find("-wal") == std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    LogCapture log_;
    // Declared before file_, which is built from it.
    TempDir dir_;
    fs::path file_ = dir_ / "prefs.db";
};

TEST_F(PlayerPrefsFile, TypedValuesReadBackAndAbsentKeysGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "x"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    struct Case {
        std::string key;
        PlayerPrefs::Value value;
    };
    // Values at the edges of what storage can lose: the ends of the int range, a negative zero,
    // the smallest float, a text with a zero byte inside, SQL in both key and value, and an empty
    // key.
    const Case cases[] = {
        {"best", 42},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"ratio", 0.1f},
        {"negativeZero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"empty", std::string()},
        {"date", std::string("12/24/2024 18:30:00")},
        {"unicode", std::string("d\xC3\xA9j\xC3\xA0 \xE2\x9C\x93")},
        {"nul", std::string("a\0b", 3)},
        {"quote'; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
        {"", std::string("empty key")},
    };
    for (const Case& c : cases) {
        // A value holds one type, so exactly one of these three lines writes it.
        if (auto* i = std::get_if<int>(&c.value)) PlayerPrefs::SetInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) PlayerPrefs::SetFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) PlayerPrefs::SetString(c.key, *s);
    }
    PlayerPrefs::Close();
    ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value)) {
            // The defaults passed from here on (-1, -1.0f and "?") are not among the stored
            // values, so a lost key cannot pass for a kept one.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), *i);
        }
        if (auto* f = std::get_if<float>(&c.value)) {
            const float read = PlayerPrefs::GetFloat(c.key, -1.0f);
            EXPECT_EQ(read, *f);
            // -0.0f equals 0.0f in a comparison, so a lost sign shows up here alone.
            EXPECT_EQ(std::signbit(read), std::signbit(*f));
        }
        if (auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), *s);
        }
    }
    EXPECT_EQ(PlayerPrefs::FailedWrites(), 0);
}

TEST_F(PlayerPrefsFile, NotANumberSurvivesAsAFloat) {
    // SQLite stores a NaN bound as a double as NULL, so a plain column value would not bring it
    // back.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
    // The key exists but holds a float, so the int read gives its default.
    EXPECT_EQ(PlayerPrefs::GetInt("nan", 5), 5);
}

TEST_F(PlayerPrefsFile, AKeyKeepsTheTypeItWasLastWrittenWith) {
    PlayerPrefs::SetInt("k", 3);
    // A read of another type gives the caller's default; 3 is not converted to 3.0 or "3".
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);

    PlayerPrefs::SetString("k", "3");
    // The text "3" is not parsed as a number either.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "3");

    PlayerPrefs::SetFloat("k", 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsFile, DeleteKeyDeleteAllAndTheSortedListings) {
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("c", 3.5f);
    PlayerPrefs::SetInt("B", 0);
    // Keys sort by byte value, so the capital B (66) comes before a (97).
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"B", "a", "b", "c"}));
    const auto all = PlayerPrefs::All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1], (std::pair<std::string, PlayerPrefs::Value>{"a", 1}));
    EXPECT_EQ(all[2], (std::pair<std::string, PlayerPrefs::Value>{"b", std::string("two")}));
    EXPECT_EQ(all[3], (std::pair<std::string, PlayerPrefs::Value>{"c", 3.5f}));

    PlayerPrefs::DeleteKey("b");
    // Deleting an absent key is no failure: the count at the end of the test is still 0.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("b", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"B", "a", "c"}));

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::Close();
    ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(PlayerPrefs::FailedWrites(), 0);
}

TEST_F(PlayerPrefsFile, AValueWrittenByAKilledProcessIsReadByTheNext) {
    PlayerPrefs::SetInt("before", 1);
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process.
    PlayerPrefs::Close();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No Close and no exit handlers: as if the process were killed right after the writes.
        const bool opened = PlayerPrefs::Open(file_) == PlayerPrefs::OpenResult::Ok;
        // The child reports through its exit status, since a failed expectation in it would not
        // reach the parent's test result.
        PlayerPrefs::SetInt("TotalGems", 250);
        PlayerPrefs::SetString("DayKey", "12/24/2024 18:30:00");
        ::_exit(opened && PlayerPrefs::FailedWrites() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Rules out a child ended by a signal, for which the exit status would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalGems"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("DayKey"), "12/24/2024 18:30:00");
}

TEST_F(PlayerPrefsFile, ASecondRunningProcessIsRefusedTheFile) {
    PlayerPrefs::Close();
    // One pipe for each direction: the child says that it holds the file, then waits on the other
    // until the parent has tried to open it.
    int opened[2], release[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool ok = PlayerPrefs::Open(file_) == PlayerPrefs::OpenResult::Ok;
        PlayerPrefs::SetInt("owner", 1);
        const char state = ok ? '1' : '0';
        char go = 0;
        // Blocks until the parent's byte arrives, so the file is held during the parent's attempt.
        // The child then leaves without Close, and the system releases its locks.
        const bool talked = ::write(opened[1], &state, 1) == 1 && ::read(release[0], &go, 1) == 1;
        ::_exit(talked ? 0 : 1);
    }
    char state = 0;
    ASSERT_EQ(::read(opened[0], &state, 1), 1);
    ASSERT_EQ(state, '1');

    std::string message;
    // A file in use must not be taken for a damaged one: moving it aside would pull the store from
    // under the running process.
    EXPECT_EQ(PlayerPrefs::Open(file_, &message), PlayerPrefs::OpenResult::Unwritable);
    EXPECT_NE(message.find("in use"), std::string::npos) << message;
    EXPECT_TRUE(DamagedCopies().empty());

    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {opened[0], opened[1], release[0], release[1]})
        ::close(fd);

    // Once the owner is gone the same file opens, with the value it wrote.
    ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
    EXPECT_EQ(PlayerPrefs::GetInt("owner"), 1);
}

// Overwrites everything after the first 4096 bytes, SQLite's default page size. The header stays
// intact, so the file still looks like a database and the damage lies further in. The pattern
// starts with 7, 38, 69, because 4096 * 31 leaves no remainder modulo 256.
void CorruptPages(const fs::path& file) {
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    WriteFile(file, bytes);
}

// Makes a sound SQLite file whose prefs table has other columns, so the table's layout is what
// gives it away.
void WriteForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsFile, ADamagedFileIsMovedAsideAndAFreshStoreBegins) {
    // 200 values of 100 characters make over 20000 bytes, enough to spread the data over several
    // pages.
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'x'));
    PlayerPrefs::Close();

    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { WriteFile(file_, std::string(4096, '\x5a')); }},
        {"a short text", [&] { WriteFile(file_, "not a database"); }},
        {"corrupted pages",
         [&] {
             // The case before left a nearly empty store, so it is filled again to be larger than
             // the 8192 bytes that CorruptPages asks for.
             ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
             for (int i = 0; i < 200; ++i)
                 PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'y'));
             PlayerPrefs::Close();
             CorruptPages(file_);
         }},
        {"another program's database",
         [&] {
             // sqlite3_open would otherwise open the existing store, where a prefs table could
             // already be present.
             fs::remove(file_);
             WriteForeignDatabase(file_);
         }},
    };
    size_t expectedCopies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        // Read before Open, which moves the damaged file away and puts a new one in its place.
        const std::string damagedBytes = ReadFile(file_);
        log_.Clear();
        std::string message;
        EXPECT_EQ(PlayerPrefs::Open(file_, &message), PlayerPrefs::OpenResult::Recovered);
        EXPECT_TRUE(log_.Contains("warning", "damaged")) << message;
        for (const auto& line : log_.lines())
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;

        // Each damaged file is kept under its own name, even within the same second.
        const auto copies = DamagedCopies();
        // Rises from 1 to 4 over the cases, so no recovery may overwrite the copy of an earlier
        // one.
        ASSERT_EQ(copies.size(), ++expectedCopies);
        bool kept = false;
        // A directory is listed in no fixed order, so the copy is recognised by its bytes.
        for (const auto& copy : copies)
            kept |= ReadFile(copy) == damagedBytes;
        EXPECT_TRUE(kept);

        EXPECT_TRUE(PlayerPrefs::Keys().empty());
        PlayerPrefs::SetInt("best", 12);
        PlayerPrefs::Close();
        // Ok rather than Recovered: the new store is itself a valid file.
        ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
        EXPECT_EQ(PlayerPrefs::GetInt("best"), 12);
        // Left closed so that the next case can damage the file directly.
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsFile, AnUnwritablePlaceIsReportedAndLeavesTheStoreClosed) {
    PlayerPrefs::Close();
    WriteFile(dir_ / "plain", "a regular file");
    fs::create_directory(dir_ / "folder");
    // Three ways to fail: the parent is a regular file, the parent does not exist, and the path
    // itself is a folder. Open does not create the missing parent.
    const fs::path places[] = {dir_ / "plain" / "prefs.db", dir_ / "missing" / "prefs.db", dir_ / "folder"};
    for (const fs::path& place : places) {
        SCOPED_TRACE(place.string());
        std::string message;
        EXPECT_EQ(PlayerPrefs::Open(place, &message), PlayerPrefs::OpenResult::Unwritable);
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        EXPECT_NE(message.find(place.string()), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    // The file in the way is still there: the failed attempts did not replace it or move it aside.
    EXPECT_TRUE(fs::is_regular_file(dir_ / "plain"));
}

TEST_F(PlayerPrefsFile, AClosedStoreReadsDefaultsAndReportsWritesOnce) {
    PlayerPrefs::SetInt("best", 5);
    PlayerPrefs::Close();
    log_.Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("best", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("best"));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    // Reads on a closed store fall back to defaults without a word in the log.
    EXPECT_TRUE(log_.lines().empty());

    PlayerPrefs::SetInt("best", 6);
    PlayerPrefs::SetString("other", "x");
    // Both writes are counted, but just the first is logged, so a game that writes often does not
    // flood the log.
    EXPECT_EQ(PlayerPrefs::FailedWrites(), 2);
    EXPECT_EQ(log_.Count("error"), 1);
}

TEST_F(PlayerPrefsFile, AFileRemovedWhileOpenIsWrittenAgain) {
    PlayerPrefs::SetInt("best", 5);
    // On POSIX systems a removed file lives on for whoever has it open, so writes could go on
    // succeeding into a file that no longer has a name. The log and shared-memory files go too,
    // leaving nothing on disk to recover from.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(fs::path(file_.string() + suffix));

    PlayerPrefs::SetInt("TotalGems", 30);
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(PlayerPrefs::FailedWrites(), 0);
    PlayerPrefs::Close();
    ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
    // This value was in the removed file, so the new file has to receive the earlier contents as
    // well as the latest write.
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalGems"), 30);
}

TEST_F(PlayerPrefsFile, WritesThatCannotReachTheFileAreLoggedKeptAndWrittenLater) {
    PlayerPrefs::SetInt("best", 5);
    PlayerPrefs::SetInt("sound", 1);
    // With the whole folder gone a new file cannot be created either, unlike in the test above.
    fs::remove_all(dir_.path());
    log_.Clear();

    PlayerPrefs::SetInt("best", 8);
    PlayerPrefs::DeleteKey("sound");
    PlayerPrefs::SetString("DayKey", "today");
    // Two sets and one delete: a delete that does not reach the file counts as a failed write too.
    EXPECT_EQ(PlayerPrefs::FailedWrites(), 3);
    EXPECT_EQ(log_.Count("error"), 1);
    // This session still sees what it wrote.
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 8);
    EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"DayKey", "best"}));

    fs::create_directories(dir_.path());
    // The first write after the folder is back carries the three waiting changes along with its
    // own.
    PlayerPrefs::SetInt("time", 2);
    // The count is a running total; catching up later does not lower it.
    EXPECT_EQ(PlayerPrefs::FailedWrites(), 3);
    PlayerPrefs::Close();
    ASSERT_EQ(PlayerPrefs::Open(file_), PlayerPrefs::OpenResult::Ok);
    // "sound" is absent, so the delete was caught up as well as the sets.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"DayKey", "best", "time"}));
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 8);
    EXPECT_EQ(PlayerPrefs::GetString("DayKey"), "today");
}

TEST(PlayerPrefsMemory, StartsEmptyEachTime) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("best", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 3);
    // Opened again without a Close in between, which must still drop the earlier contents.
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("best"));
    PlayerPrefs::Close();
}

} // namespace
