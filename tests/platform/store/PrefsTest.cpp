/*
 * Checks the everyday contract of the Prefs store on a real file: typed values, deletion, sorted
 * listings, a second process, unusable places and damaged files. PrefsFile opens an empty store in
 * a temporary folder before each test, and a test that needs the file to itself closes the store
 * first. Many checks go through a Close and a new Open, because reads in the same session also
 * return values that never reached the file. The last test uses the store in memory, without a
 * file.
 */
#include "platform/store/Prefs.h"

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

class PrefsFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok); }
    void TearDown() override { Prefs::Close(); }

    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0 &&
                entry.path().string().find("-wal") == std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    LogCapture log_;
    TempDir dir_;
    // Built from dir_, so dir_ has to be declared first.
    fs::path file_ = dir_ / "prefs.db";
};

TEST_F(PrefsFile, TypedValuesReadBackAndAbsentKeysGiveTheDefault) {
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetInt("absent", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetString("absent", "x"), "x");
    EXPECT_FALSE(Prefs::HasKey("absent"));

    struct Case {
        std::string key;
        Prefs::Value value;
    };
    // Values that a careless round trip would change: 0.1f has no exact binary form, denorm_min
    // may be flushed to zero, the nul string needs its length of 3 because a C string would end
    // after the a, and the SQL in a key and a value must stay plain text.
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
        if (auto* i = std::get_if<int>(&c.value)) Prefs::SetInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) Prefs::SetFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) Prefs::SetString(c.key, *s);
    }
    Prefs::Close();
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(Prefs::HasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value)) {
            // The defaults used in this loop, -1, -1.0f and a question mark, are not among the
            // values above, so a lost key cannot pass as a stored one.
            EXPECT_EQ(Prefs::GetInt(c.key, -1), *i);
        }
        if (auto* f = std::get_if<float>(&c.value)) {
            const float read = Prefs::GetFloat(c.key, -1.0f);
            EXPECT_EQ(read, *f);
            // -0.0f == 0.0f is true, so only the sign bit shows that the minus was kept.
            EXPECT_EQ(std::signbit(read), std::signbit(*f));
        }
        if (auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(Prefs::GetString(c.key, "?"), *s);
        }
    }
    EXPECT_EQ(Prefs::FailedWrites(), 0);
}

TEST_F(PrefsFile, NotANumberSurvivesAsAFloat) {
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // SQLite stores a bound NaN as NULL, so the store has to tell it from a missing value. A NaN
    // is unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(Prefs::GetInt("nan", 5), 5);
}

TEST_F(PrefsFile, AKeyKeepsTheTypeItWasLastWrittenWith) {
    Prefs::SetInt("k", 3);
    // A read with another type returns the caller's default and converts nothing: 3 does not
    // become 3.0f, and further down the string 3 is not parsed as an int.
    EXPECT_EQ(Prefs::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(Prefs::GetString("k", "def"), "def");
    EXPECT_EQ(Prefs::GetInt("k"), 3);

    Prefs::SetString("k", "3");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "3");

    Prefs::SetFloat("k", 2.0f);
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("k"), 2.0f);
    EXPECT_TRUE(Prefs::HasKey("k"));
}

TEST_F(PrefsFile, DeleteKeyDeleteAllAndTheSortedListings) {
    Prefs::SetString("b", "two");
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("c", 3.5f);
    Prefs::SetInt("B", 0);
    // Order is by byte value, so capital B (66) comes before a (97).
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"B", "a", "b", "c"}));
    const auto all = Prefs::All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1], (std::pair<std::string, Prefs::Value>{"a", 1}));
    EXPECT_EQ(all[2], (std::pair<std::string, Prefs::Value>{"b", std::string("two")}));
    EXPECT_EQ(all[3], (std::pair<std::string, Prefs::Value>{"c", 3.5f}));

    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never there");
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("b", "gone"), "gone");
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"B", "a", "c"}));

    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Keys().empty());
    Prefs::Close();
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    EXPECT_TRUE(Prefs::Keys().empty());
    EXPECT_EQ(Prefs::FailedWrites(), 0);
}

TEST_F(PrefsFile, AValueWrittenByAKilledProcessIsReadByTheNext) {
    Prefs::SetInt("before", 1);
    // An SQLite connection must not be carried across a fork, so the parent closes the store
    // before the child opens its own.
    Prefs::Close();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No Close and no exit handlers: as if the process were killed right after the writes.
        const bool opened = Prefs::Open(file_) == Prefs::OpenResult::Ok;
        Prefs::SetInt("TotalGems", 250);
        Prefs::SetString("DayKey", "12/24/2024 18:30:00");
        ::_exit(opened && Prefs::FailedWrites() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    EXPECT_EQ(Prefs::GetInt("before"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 250);
    EXPECT_EQ(Prefs::GetString("DayKey"), "12/24/2024 18:30:00");
}

TEST_F(PrefsFile, ASecondRunningProcessIsRefusedTheFile) {
    Prefs::Close();
    // Two pipes keep the processes in step: through opened the child says that it holds the store,
    // through release the parent lets it end. Index 0 is the reading end and 1 the writing end.
    int opened[2], release[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool ok = Prefs::Open(file_) == Prefs::OpenResult::Ok;
        Prefs::SetInt("owner", 1);
        const char state = ok ? '1' : '0';
        char go = 0;
        const bool talked = ::write(opened[1], &state, 1) == 1 && ::read(release[0], &go, 1) == 1;
        ::_exit(talked ? 0 : 1);
    }
    char state = 0;
    ASSERT_EQ(::read(opened[0], &state, 1), 1);
    ASSERT_EQ(state, '1');

    std::string message;
    // A file in use must not be taken for a damaged one, or the store would be moved away under
    // its owner.
    EXPECT_EQ(Prefs::Open(file_, &message), Prefs::OpenResult::Unwritable);
    EXPECT_NE(message.find("in use"), std::string::npos) << message;
    EXPECT_TRUE(DamagedCopies().empty());

    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    // The child holds the file until it ends, so it must be gone before the next Open.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {opened[0], opened[1], release[0], release[1]})
        ::close(fd);

    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    EXPECT_EQ(Prefs::GetInt("owner"), 1);
}

// Overwrites everything after the first 4096 bytes, so the file still begins like a database and
// the damage shows only when later pages are read. The byte at 4096 becomes 4096 * 31 + 7 =
// 126983, cut to 7, which is no SQLite b-tree page type. Needs a file larger than 8192 bytes.
void CorruptPages(const fs::path& file) {
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    WriteFile(file, bytes);
}

// A sound database whose prefs table has other columns, so only a check of the layout can tell
// that it is not the store's.
void WriteForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefsFile, ADamagedFileIsMovedAsideAndAFreshStoreBegins) {
    for (int i = 0; i < 200; ++i)
        Prefs::SetString("key" + std::to_string(i), std::string(100, 'x'));
    Prefs::Close();

    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { WriteFile(file_, std::string(4096, '\x5a')); }},
        {"a short text", [&] { WriteFile(file_, "not a database"); }},
        {"corrupted pages",
         [&] {
             // The round before left a fresh store, and 200 values of 100 characters fill well
             // over the 8192 bytes that CorruptPages asks for.
             ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
             for (int i = 0; i < 200; ++i)
                 Prefs::SetString("key" + std::to_string(i), std::string(100, 'y'));
             Prefs::Close();
             CorruptPages(file_);
         }},
        {"another program's database",
         [&] {
             // The round before left a prefs table here, on which CREATE TABLE would fail.
             fs::remove(file_);
             WriteForeignDatabase(file_);
         }},
    };
    size_t expectedCopies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        const std::string damagedBytes = ReadFile(file_);
        log_.Clear();
        std::string message;
        EXPECT_EQ(Prefs::Open(file_, &message), Prefs::OpenResult::Recovered);
        EXPECT_TRUE(log_.Contains("warning", "damaged")) << message;
        for (const auto& line : log_.lines())
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;

        // Each damaged file is kept under its own name, even within the same second.
        const auto copies = DamagedCopies();
        // Copies add up from round to round: 1 after the first case, 4 after the last.
        ASSERT_EQ(copies.size(), ++expectedCopies);
        bool kept = false;
        for (const auto& copy : copies)
            kept |= ReadFile(copy) == damagedBytes;
        EXPECT_TRUE(kept);

        EXPECT_TRUE(Prefs::Keys().empty());
        Prefs::SetInt("best", 12);
        Prefs::Close();
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        EXPECT_EQ(Prefs::GetInt("best"), 12);
        Prefs::Close();
    }
}

TEST_F(PrefsFile, AnUnwritablePlaceIsReportedAndLeavesTheStoreClosed) {
    Prefs::Close();
    WriteFile(dir_ / "plain", "a regular file");
    fs::create_directory(dir_ / "folder");
    // A parent that is a regular file, a parent that does not exist, and a path that is itself a
    // folder. None depends on permission bits, so they fail for root too.
    const fs::path places[] = {dir_ / "plain" / "prefs.db", dir_ / "missing" / "prefs.db", dir_ / "folder"};
    for (const fs::path& place : places) {
        SCOPED_TRACE(place.string());
        std::string message;
        EXPECT_EQ(Prefs::Open(place, &message), Prefs::OpenResult::Unwritable);
        EXPECT_FALSE(Prefs::IsOpen());
        EXPECT_NE(message.find(place.string()), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(fs::is_regular_file(dir_ / "plain"));
}

TEST_F(PrefsFile, AClosedStoreReadsDefaultsAndReportsWritesOnce) {
    Prefs::SetInt("best", 5);
    Prefs::Close();
    log_.Clear();
    EXPECT_EQ(Prefs::GetInt("best", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("best"));
    EXPECT_TRUE(Prefs::Keys().empty());
    // Reading from a closed store is quiet. Only the writes below are counted and logged: two
    // failures, but one line.
    EXPECT_TRUE(log_.lines().empty());

    Prefs::SetInt("best", 6);
    Prefs::SetString("other", "x");
    EXPECT_EQ(Prefs::FailedWrites(), 2);
    EXPECT_EQ(log_.Count("error"), 1);
}

TEST_F(PrefsFile, AFileRemovedWhileOpenIsWrittenAgain) {
    Prefs::SetInt("best", 5);
    // Removed files stay usable through open descriptors, so SQLite could go on writing into files
    // that no later process can find. The store has to notice that the path is gone and write best
    // again along with TotalGems.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(fs::path(file_.string() + suffix));

    Prefs::SetInt("TotalGems", 30);
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(Prefs::FailedWrites(), 0);
    Prefs::Close();
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    EXPECT_EQ(Prefs::GetInt("best"), 5);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 30);
}

TEST_F(PrefsFile, WritesThatCannotReachTheFileAreLoggedKeptAndWrittenLater) {
    Prefs::SetInt("best", 5);
    Prefs::SetInt("sound", 1);
    // With the folder gone as well, the file cannot be made again, so the changes below can only
    // wait in memory.
    fs::remove_all(dir_.path());
    log_.Clear();

    Prefs::SetInt("best", 8);
    Prefs::DeleteKey("sound");
    Prefs::SetString("DayKey", "today");
    EXPECT_EQ(Prefs::FailedWrites(), 3);
    EXPECT_EQ(log_.Count("error"), 1);
    // This session still sees what it wrote.
    EXPECT_EQ(Prefs::GetInt("best"), 8);
    EXPECT_FALSE(Prefs::HasKey("sound"));
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"DayKey", "best"}));

    fs::create_directories(dir_.path());
    // The next write carries the waiting changes with it. The count stays at 3 because it tells of
    // failures, not of what is still unsaved.
    Prefs::SetInt("time", 2);
    EXPECT_EQ(Prefs::FailedWrites(), 3);
    Prefs::Close();
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"DayKey", "best", "time"}));
    EXPECT_EQ(Prefs::GetInt("best"), 8);
    EXPECT_EQ(Prefs::GetString("DayKey"), "today");
}

TEST(PrefsMemory, StartsEmptyEachTime) {
    Prefs::OpenInMemory();
    Prefs::SetInt("best", 3);
    EXPECT_EQ(Prefs::GetInt("best"), 3);
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("best"));
    Prefs::Close();
}

} // namespace
