#include "platform/store/Prefs.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/FaultyDisk.h"

#include <gtest/gtest.h>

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

TEST(PrefsMemoryClose, NothingIsUnsavedInMemory) {
    Prefs::OpenInMemory();
    Prefs::SetInt("best", 3);
    EXPECT_EQ(Prefs::UnsavedChanges(), 0);
    EXPECT_EQ(Prefs::Close(), 0);
    EXPECT_EQ(Prefs::Close(), 0);
}

} // namespace
