/*
 * Checks that requested screenshots end up as files, and that a failed write leaves the game
 * running. A request waits until the next Frame(), which draws, saves and reports the path through
 * onSaved. Requests, the callback and the folder are process-wide, so the fixture points them at a
 * temporary folder and puts them back after each test.
 */
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <filesystem>

#include "tests/gl/GlSceneTest.h"

namespace {
class Screenshot : public GlSceneTest {
  protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder;
        // leftovers under the same id are removed first.
        dir_ = std::filesystem::temp_directory_path() / ("veldrano-shots-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        Screenshots::SetFolder(dir_);
    }
    void TearDown() override {
        // The callbacks capture locals of the test body, which are gone by now, so the hook is
        // cleared first.
        Screenshots::onSaved = nullptr;
        Screenshots::CancelPending();
        Screenshots::SetFolder({});
        std::filesystem::remove_all(dir_);
        GlSceneTest::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_F(Screenshot, TimestampedShotsGoToTheFolderWithUniqueNamesAndANoteOnScreen) {
    const Color bg{0.2f, 0.3f, 0.4f, 1};
    FrontCamera(5.0f, bg);
    std::vector<std::string> saved;
    Screenshots::onSaved = [&](const std::string& p) { saved.push_back(p); };
    Screenshots::RequestTimestamped();
    Frame();
    Screenshots::RequestTimestamped();
    const FrameImage after = Frame();
    // Stops the test here if a shot is missing, since saved[0] and saved[1] are read below.
    ASSERT_EQ(saved.size(), 2u);
    const std::string first = std::filesystem::path(saved[0]).filename().string();
    const std::string second = std::filesystem::path(saved[1]).filename().string();
    EXPECT_EQ(first.rfind("VELDRANO_", 0), 0u) << first;
    EXPECT_EQ(std::filesystem::path(saved[0]).parent_path(), dir_);
    EXPECT_NE(first, second);
    // Taken later, named later: the names sort in time order.
    EXPECT_LT(first, second);
    // The note frames the screen, but the file shows the frame as drawn.
    EXPECT_TRUE(Screenshots::noteShowing());
    EXPECT_TRUE(Near(after.At(0, 0), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(after.At(270, 480), bg));
    SDL_Surface* raw = IMG_Load(saved[1].c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // Converted to a known byte order, so the first four bytes are red, green, blue and alpha
    // whatever format the loader chose.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    const auto* p = static_cast<const uint8_t*>(png->pixels);
    // The file's first pixel is its top left corner, where the white border of the first shot's
    // note would show if it were saved too.
    EXPECT_TRUE(Near({p[0], p[1], p[2], p[3]}, bg));
    SDL_FreeSurface(png);
}

TEST_F(Screenshot, AFileThatCannotBeWrittenIsLoggedAndTheGameCarriesOn) {
    FrontCamera();
    std::filesystem::create_directories(dir_);
    // A folder stands where the file should go.
    const std::filesystem::path blocked = dir_ / "blocked.png";
    // A directory under the file's name makes the write fail even for a user with full rights.
    std::filesystem::create_directories(blocked);
    bool saved = false;
    Screenshots::onSaved = [&](const std::string&) { saved = true; };
    Screenshots::RequestCapture(blocked);
    Frame();
    EXPECT_FALSE(saved);
    // The failed request is dropped, so later frames do not try it again.
    EXPECT_FALSE(Screenshots::capturePending());
    EXPECT_FALSE(Screenshots::noteShowing());
}
} // namespace
