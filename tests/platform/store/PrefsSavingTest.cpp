#include "platform/store/Prefs.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/FaultyDisk.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A store on a disk that a test can fill up, with the notices the game would be given.
class PrefsOnAFullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::onSavingFailed = [this](const std::string& reason) { notices_.push_back(reason); };
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        Prefs::Update(0.0);
    }
    void TearDown() override {
        disk_.full = false;
        Prefs::Close();
        Prefs::onSavingFailed = {};
    }

    // What a later process reads from the file.
    void Reopen() {
        disk_.full = false;
        Prefs::Close();
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
    }

    FaultyDisk disk_;
    LogCapture log_;
    TempDir dir_;
    fs::path file_ = dir_ / "prefs.db";
    std::vector<std::string> notices_;
};

TEST_F(PrefsOnAFullDisk, UnsavedValuesAreKeptAndTriedAgainAtTheNextWriteAndEveryFewSeconds) {
    Prefs::SetInt("best", 5);
    Prefs::SetInt("sound", 1);
    Prefs::SetInt("TotalGems", 10);
    disk_.full = true;

    for (int gems = 11; gems <= 20; ++gems)
        Prefs::SetInt("TotalGems", gems);
    Prefs::DeleteKey("sound");
    Prefs::SetString("DayKey", "today");
    // Every write tried the disk again, and this session reads its own values back.
    EXPECT_EQ(Prefs::FailedWrites(), 12);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 20);
    EXPECT_FALSE(Prefs::HasKey("sound"));
    // Three keys differ from the file: the gems, the deleted sound and the new day key.
    EXPECT_EQ(Prefs::UnsavedChanges(), 3);
    // The player is told once, and the log does not repeat the same failure.
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_NE(notices_[0].find("full"), std::string::npos) << notices_[0];
    EXPECT_EQ(log_.Count("error"), 1);

    // With no writes, the store tries again by itself once the interval has passed.
    const int refused = disk_.refusedWrites;
    Prefs::Update(Prefs::kRetrySeconds - 0.1);
    EXPECT_EQ(disk_.refusedWrites, refused);
    Prefs::Update(Prefs::kRetrySeconds + 0.1);
    EXPECT_GT(disk_.refusedWrites, refused);
    EXPECT_EQ(notices_.size(), 1u);

    disk_.full = false;
    Prefs::Update(2 * Prefs::kRetrySeconds + 0.2);
    EXPECT_EQ(Prefs::UnsavedChanges(), 0);
    EXPECT_TRUE(log_.Contains("info", "saving again"));

    Reopen();
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 20);
    EXPECT_EQ(Prefs::GetInt("best"), 5);
    EXPECT_FALSE(Prefs::HasKey("sound"));
    EXPECT_EQ(Prefs::GetString("DayKey"), "today");
}

TEST_F(PrefsOnAFullDisk, TheNextWriteSavesEverythingKeptAndTheNoticeIsNotRepeatedUntilTheNextOpen) {
    Prefs::SetInt("TotalGems", 1);
    disk_.full = true;
    Prefs::SetInt("TotalGems", 2);
    Prefs::SetInt("best", 9);
    disk_.full = false;
    Prefs::SetInt("time", 3);
    EXPECT_EQ(Prefs::UnsavedChanges(), 0);

    // A disk that fails one save in a few does not flood the player or the log.
    disk_.full = true;
    Prefs::SetInt("TotalGems", 4);
    EXPECT_EQ(notices_.size(), 1u);
    EXPECT_EQ(log_.Count("error"), 1);
    EXPECT_EQ(log_.Count("info"), 1);

    // Closing tries once more, and the disk has room again.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 4);
    EXPECT_EQ(Prefs::GetInt("best"), 9);
    EXPECT_EQ(Prefs::GetInt("time"), 3);
}

TEST_F(PrefsOnAFullDisk, CloseCountsEveryValueThatNeverReachedTheFile) {
    struct Case {
        const char* name;
        std::function<void()> change; // made while the disk is full
        int unsaved;
    };
    const Case cases[] = {
        {"one key written many times",
         [] {
             for (int i = 0; i < 58; ++i)
                 Prefs::SetInt("TotalGems", 100 + i);
         },
         1},
        {"new keys and a deletion",
         [] {
             Prefs::SetInt("best", 7);
             Prefs::SetString("DayKey", "d");
             Prefs::DeleteKey("a");
         },
         3},
        {"every key deleted", [] { Prefs::DeleteAll(); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        Prefs::DeleteAll();
        for (const char* key : {"a", "b", "TotalGems"})
            Prefs::SetInt(key, 1);
        disk_.full = true;
        c.change();
        EXPECT_EQ(Prefs::UnsavedChanges(), c.unsaved);
        log_.Clear();
        EXPECT_EQ(Prefs::Close(), c.unsaved);
        EXPECT_TRUE(log_.Contains("error", "closed with " + std::to_string(c.unsaved) + " unsaved changes"));
        // The file holds what was saved before the disk filled up.
        disk_.full = false;
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"TotalGems", "a", "b"}));
        EXPECT_EQ(Prefs::GetInt("TotalGems"), 1);
    }
}

TEST_F(PrefsOnAFullDisk, AFileLostWithItsFolderLeavesEveryValueUnsaved) {
    for (const char* key : {"a", "b", "c", "d"})
        Prefs::SetInt(key, 1);
    fs::remove_all(dir_.path());
    Prefs::SetInt("e", 1);
    EXPECT_EQ(Prefs::UnsavedChanges(), 5);
    EXPECT_EQ(notices_.size(), 1u);

    fs::create_directories(dir_.path());
    Prefs::Update(Prefs::kRetrySeconds + 1.0);
    EXPECT_EQ(Prefs::UnsavedChanges(), 0);
    Reopen();
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// A purchase as the game makes it: the price and the ownership in one batch.
void BuyTheme() {
    Prefs::Batch batch;
    Prefs::SetInt("TotalGems", Prefs::GetInt("TotalGems") - 100);
    Prefs::SetString("Themes", "110");
}

TEST_F(PrefsOnAFullDisk, ABatchReachesTheFileWholeOrNotAtAllWhereverTheDiskFillsUp) {
    Prefs::SetInt("TotalGems", 250);
    Prefs::SetString("Themes", "100");
    Prefs::Close();
    // The disk fills up at each write of the batch's commit in turn, and the process dies there
    // (no retry, no Close): the next start finds the purchase whole or not begun.
    int whole = 0, none = 0;
    for (int room = 0; room <= 12; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " writes");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool opened = Prefs::Open(file_) == Prefs::OpenResult::Ok;
            disk_.roomFor = room;
            BuyTheme();
            // Memory holds the whole batch whether or not the file took it.
            const bool seen = Prefs::GetInt("TotalGems") == 150 && Prefs::GetString("Themes") == "110";
            ::_exit(opened && seen ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
        const int gems = Prefs::GetInt("TotalGems");
        const std::string themes = Prefs::GetString("Themes");
        if (gems == 150 && themes == "110")
            ++whole;
        else if (gems == 250 && themes == "100")
            ++none;
        else
            ADD_FAILURE() << gems << " gems with themes " << themes;
        // Back to before the purchase for the next round.
        Prefs::SetInt("TotalGems", 250);
        Prefs::SetString("Themes", "100");
        Prefs::Close();
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(none, 0);
    ASSERT_EQ(Prefs::Open(file_), Prefs::OpenResult::Ok);
}

TEST_F(PrefsOnAFullDisk, AFailedBatchStaysWholeInMemoryAndIsSavedWholeByTheRetry) {
    Prefs::SetInt("TotalGems", 250);
    Prefs::SetString("Themes", "100");
    disk_.full = true;
    {
        Prefs::Batch outer;
        BuyTheme(); // a nested batch commits with the outer one
        EXPECT_EQ(disk_.refusedWrites, 0);
        Prefs::SetInt("best", 7);
    }
    EXPECT_GT(disk_.refusedWrites, 0);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 150);
    EXPECT_EQ(Prefs::GetString("Themes"), "110");
    EXPECT_EQ(Prefs::UnsavedChanges(), 3);
    ASSERT_EQ(notices_.size(), 1u);

    disk_.full = false;
    Prefs::Update(Prefs::kRetrySeconds + 0.1);
    EXPECT_EQ(Prefs::UnsavedChanges(), 0);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 150);
    EXPECT_EQ(Prefs::GetString("Themes"), "110");
    EXPECT_EQ(Prefs::GetInt("best"), 7);
}

TEST(PrefsMemoryClose, NothingIsUnsavedInMemory) {
    Prefs::OpenInMemory();
    Prefs::SetInt("best", 3);
    EXPECT_EQ(Prefs::UnsavedChanges(), 0);
    EXPECT_EQ(Prefs::Close(), 0);
    EXPECT_EQ(Prefs::Close(), 0);
}

} // namespace
