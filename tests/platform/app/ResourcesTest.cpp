/*
 * Checks how resource paths are looked up in an ordered list of root folders. The fixture builds
 * two roots with a file outside both and installs them through SetSearchRootsOverride; that
 * setting is static, so TearDown clears it for the tests that follow. The two tests without the
 * fixture use the real roots, worked out from the running program's place as /proc/self/exe gives
 * it.
 */
#include "platform/app/Resources.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ResourcesRoots : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(first_ / "text");
        fs::create_directories(second_ / "text");
        WriteFile(first_ / "text" / "both.txt", "from first");
        WriteFile(second_ / "text" / "both.txt", "from second");
        WriteFile(second_ / "text" / "second.txt", "only second");
        // Lies beside both roots, so "../secret.txt" names a file that really exists and a refusal
        // cannot be mistaken for a plain miss.
        WriteFile(dir_ / "secret.txt", "outside");
        Resources::SetSearchRootsOverride(std::vector<fs::path>{first_, second_});
    }
    void TearDown() override { Resources::SetSearchRootsOverride(std::nullopt); }

    LogCapture log_;
    // Must stay above first_ and second_: members are initialised in declaration order, and both
    // are built from it.
    TempDir dir_;
    fs::path first_ = dir_ / "first";
    fs::path second_ = dir_ / "second";
};

TEST_F(ResourcesRoots, TheFirstFolderHoldingTheFileWins) {
    EXPECT_EQ(Resources::Find("text/both.txt"), first_ / "text" / "both.txt");
    EXPECT_EQ(Resources::LoadText("text/both.txt"), "from first");
    EXPECT_EQ(Resources::LoadText("text/second.txt"), "only second");
    EXPECT_EQ(Resources::LoadText("./text/second.txt"), "only second");
    EXPECT_FALSE(Resources::Find("text/none.txt"));
    EXPECT_FALSE(Resources::LoadText("text/none.txt"));
    // "text" exists in both roots, but as a folder, so there is nothing to load.
    EXPECT_FALSE(Resources::LoadText("text"));
}

TEST_F(ResourcesRoots, PathsLeavingTheAssetsFolderAreRefused) {
    const std::string refused[] = {
        "../secret.txt", "text/../../secret.txt", "..", (dir_ / "secret.txt").string(), "/etc/passwd", ""};
    for (const auto& path : refused) {
        EXPECT_FALSE(Resources::Find(path)) << path;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    }
    // Find and LoadText are each expected to warn once per path: 6 paths give 12 warnings.
    EXPECT_EQ(log_.Count("warning"), static_cast<int>(2 * std::size(refused)));
}

TEST(Resources, TheUsualRootsAreFoundFromTheProgramsOwnFolder) {
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const auto roots = Resources::SearchRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], folder / "assets");
    // lexically_normal folds ".." steps by text alone, so the folder need not exist.
    EXPECT_EQ(roots[1], (folder / VELDRANO_DATA_FROM_BINDIR).lexically_normal());
    EXPECT_TRUE(fs::path(VELDRANO_DATA_FROM_BINDIR).is_relative());
}

TEST(Resources, TheBuildTreeHoldsTheAssetsNextToTheProgram) {
    const auto clip = Resources::Find("sounds/click.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, fs::read_symlink("/proc/self/exe").parent_path() / "assets" / "sounds" / "click.wav");
}

} // namespace
