/*
 * Checks where the data and pictures folders are found from environment variables, and how a data
 * folder nested in another of the same name is moved up. Env answers the lookups from a map in
 * place of the process's real environment. The move tests lay out files in a TempDir, run
 * ResolveDataFolder or MoveDoubledDataFolder, and read the files back; the old and new copies hold
 * different text, which shows which one survived.
 */
#include "platform/app/UserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/app/DataFolder.h"
#include "tests/platform/app/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The map lives inside the returned closure, so a pointer it hands out is good only while that
// closure lives. Like getenv it gives nullptr for a missing name, while a name mapped to "" gives
// an empty string, so the cases can tell unset from empty.
UserFolders::Environment Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(UserFolders, TheDataFolderFollowsXdgAndIgnoresEmptyOrRelativeValues) {
    struct Case {
        std::map<std::string, std::string> env;
        fs::path want;
    };
    // The first two cases differ by a trailing slash and must give the same folder.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/p"}}, "/xdg/data/veldrano"},
        {{{"XDG_DATA_HOME", "/xdg/data/"}, {"HOME", "/home/p"}}, "/xdg/data/veldrano"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/veldrano"},
        // Empty or relative: as if unset, so records never land at /veldrano or move with the
        // working folder.
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/veldrano"},
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/veldrano"},
        {{{"XDG_DATA_HOME", "./x"}, {"HOME", "/home/p"}}, "/home/p/.local/share/veldrano"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserFolders::DefaultDataFolder(Env(c.env)), c.want);

    // An empty or relative HOME falls back to the account's home folder, which is absolute.
    for (const char* home : {"", "relative/home"}) {
        // The answer depends on the account running the test, so the checks cover its form and its
        // last two names, not the whole path.
        const fs::path folder = UserFolders::DefaultDataFolder(Env({{"HOME", home}}));
        if (folder.empty()) continue; // an account without a home folder
        EXPECT_TRUE(folder.is_absolute()) << folder;
        EXPECT_EQ(folder.filename(), "veldrano");
        EXPECT_EQ(folder.parent_path().filename(), "share");
    }
}

TEST(UserFolders, ThePicturesFolderIsUsedOnlyWhenItExists) {
    TempDir home;
    // One environment serves all four lookups. Only the disk changes between them, so an answer
    // remembered from an earlier call would fail the test.
    const auto env = Env({{"HOME", home.path().string()}});
    EXPECT_TRUE(UserFolders::PicturesFolder(env).empty());
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(UserFolders::PicturesFolder(env), home / "Pictures");

    // user-dirs.dirs names another folder, relative to $HOME.
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Bilder");
    WriteFile(home / ".config" / "user-dirs.dirs", "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // Pictures still exists at this point, so the configured folder has to win over the usual one.
    EXPECT_EQ(UserFolders::PicturesFolder(env), home / "Bilder");
    // "$HOME/" means the folder is switched off.
    WriteFile(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    // Both Pictures and Bilder exist, so the empty answer comes from the setting and there is no
    // falling back.
    EXPECT_TRUE(UserFolders::PicturesFolder(env).empty());
}

TEST(DataFolderMove, TheDoubledFolderOfEarlierVersionsMovesUpWithoutOverwriting) {
    TempDir base;
    const fs::path folder = base / "veldrano";
    // With base as XDG_DATA_HOME the data folder is base/veldrano, and the doubled one is
    // base/veldrano/veldrano.
    const fs::path inner = folder / "veldrano";
    fs::create_directories(inner / "shots");
    WriteFile(inner / "prefs.db", "old store");
    WriteFile(inner / "prefs.db-wal", "old journal");
    WriteFile(inner / "veldrano.log", "old log");
    WriteFile(inner / "shots" / "a.png", "png");
    WriteFile(inner / "settings.json", "{\"offline\": true}");
    fs::create_directories(folder);
    WriteFile(folder / "settings.json", "{}"); // already there: kept, and the old one stays

    // Without an override the folder comes from the environment, and the move happens as part of
    // resolving it.
    const auto result = ResolveDataFolder(std::nullopt, Env({{"XDG_DATA_HOME", base.path().string()}}));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.path, folder);
    EXPECT_EQ(ReadFile(folder / "prefs.db"), "old store");
    EXPECT_EQ(ReadFile(folder / "prefs.db-wal"), "old journal");
    EXPECT_EQ(ReadFile(folder / "veldrano.log"), "old log");
    EXPECT_EQ(ReadFile(folder / "shots" / "a.png"), "png");
    EXPECT_EQ(ReadFile(folder / "settings.json"), "{}");
    EXPECT_EQ(ReadFile(inner / "settings.json"), "{\"offline\": true}");
    EXPECT_FALSE(result.notes.empty());

    // Once only settings.json is left there, moving it out empties and removes the folder.
    fs::remove(folder / "settings.json");
    ResolveDataFolder(std::nullopt, Env({{"XDG_DATA_HOME", base.path().string()}}));
    EXPECT_EQ(ReadFile(folder / "settings.json"), "{\"offline\": true}");
    EXPECT_FALSE(fs::exists(inner));
}

TEST(DataFolderMove, TheStoreMovesOnlyWithItsJournalAndNeverOverANewerOne) {
    TempDir base;
    const fs::path folder = base / "veldrano";
    fs::create_directories(folder / "veldrano");
    WriteFile(folder / "veldrano" / "prefs.db", "old store");
    WriteFile(folder / "veldrano" / "prefs.db-wal", "old journal");
    WriteFile(folder / "prefs.db-wal", "a newer journal");
    // A journal belongs to one particular store. No prefs.db stands in the way here, but moving it
    // would pair the old store with the newer journal, so the clash on prefs.db-wal holds back
    // both files.
    MoveDoubledDataFolder(folder);
    EXPECT_FALSE(fs::exists(folder / "prefs.db"));
    EXPECT_EQ(ReadFile(folder / "prefs.db-wal"), "a newer journal");
    EXPECT_EQ(ReadFile(folder / "veldrano" / "prefs.db"), "old store");

    // A link in place of the doubled folder is not followed.
    TempDir elsewhere;
    WriteFile(elsewhere / "prefs.db", "someone else's");
    fs::remove_all(folder / "veldrano");
    // Clears the clash of the first half, so that the link alone can hold the move back.
    fs::remove(folder / "prefs.db-wal");
    fs::create_directory_symlink(elsewhere.path(), folder / "veldrano");
    MoveDoubledDataFolder(folder);
    EXPECT_FALSE(fs::exists(folder / "prefs.db"));
    // Had the link been followed, this file would have been taken out of a folder that is not
    // ours.
    EXPECT_TRUE(fs::exists(elsewhere / "prefs.db"));
}

} // namespace
