/*
 * Checks which strings count as plain file names, and how ResolveDataFolder treats a folder named
 * outright: it creates the folder, reports failure in the result, and tests writing there without
 * disturbing what the folder already holds. The folder tests work in a TempDir of their own, so
 * they share no state and can run in any order.
 */
#include "platform/app/DataFolder.h"

#include "tests/platform/app/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(DataFolder, PlainFileNames) {
    const char* plain[] = {"a", "promo_1.png", "Game-2.xml", "a..b", "strings-en", "0"};
    // std::string rather than const char*, so that the entry with an embedded NUL keeps its 3
    // bytes; as a C string it would end after "a" and be a plain name.
    const std::string notPlain[] = {
        "",
        ".hidden",
        "..",
        ".",
        "a/b",
        "../x",
        "a\\b",
        "a b",
        "caf\xC3\xA9",
        std::string("a\0b", 3),
        "x:y",
        "x*",
        std::string(256, 'a'),
    };
    for (const char* name : plain)
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (const auto& name : notPlain)
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    // The longest name accepted; the 256-byte one above is one too long.
    EXPECT_TRUE(IsPlainFileName(std::string(255, 'a')));
}

TEST(DataFolder, AnOverrideIsCreatedAndLeftEmpty) {
    TempDir dir;
    const auto result = ResolveDataFolder(dir / "nested" / "data");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.path, dir / "nested" / "data");
    EXPECT_TRUE(fs::is_directory(result.path));
    EXPECT_TRUE(fs::is_empty(result.path));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedInOneLine) {
    TempDir dir;
    WriteFile(dir / "plain", "a regular file");
    // First a folder below a regular file, then the regular file itself. Neither can become a
    // directory whatever the user's rights, so the test holds for root too.
    for (const fs::path& place : {dir / "plain" / "data", dir / "plain"}) {
        const auto result = ResolveDataFolder(place);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(place.string()), std::string::npos) << result.message;
        EXPECT_EQ(result.message.find('\n'), std::string::npos);
    }
}

TEST(DataFolder, TheWriteProbeLeavesLinksPlantedInTheFolderAlone) {
    TempDir dir;
    const auto data = dir / "data";
    fs::create_directories(data);
    WriteFile(dir / "target", "precious");
    // Where a probe with a name known in advance would be made.
    for (const std::string& name :
         {std::string(".write-probe"), ".write-probe-" + std::to_string(::getpid())})
        fs::create_symlink(dir / "target", data / name);
    const auto result = ResolveDataFolder(data);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(ReadFile(dir / "target"), "precious");
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        // symlink_status looks at the link itself; status would follow it and report the regular
        // file behind it.
        EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path();
        ++entries;
    }
    EXPECT_EQ(entries, 2u); // the probe is gone
}

} // namespace
