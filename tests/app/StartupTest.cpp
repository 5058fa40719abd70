// The command line's own answers, the log's session lines, and the message a player sees when
// the game cannot start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "platform/app/Application.h"
#include "platform/app/FatalError.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "tests/support/GameRun.h"

namespace {

// Puts a program name in front, as argv[0] is not an option. The pointers in argv refer to the
// strings in args, so args must not change once they are collected. The parsed options are
// dropped; callers look only at the exit code and message.
OptionsResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "veldrano");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    AppOptions o;
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(CommandLine, VersionAndHelpAnswerAndExitZero) {
    const OptionsResult version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, "veldrano " + Application::version());

    const OptionsResult help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Each part is searched for on its own, so the order and the text between the parts are free
    // to change.
    for (const char* part : {"Controls:", "Space, Enter, gamepad A or Start", "Escape, gamepad B", "F11",
                             "F12", "Data folder: ", "Exit codes:", "  2  bad arguments"})
        EXPECT_NE(help.message.find(part), std::string::npos) << part;
}

// Cuts each line after its first "] ", so "[x] abc" gives "abc". For an empty line find returns
// npos, and adding 2 wraps to 1; the min with the line's size of 0 keeps substr from throwing.
std::vector<std::string> LogLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(std::min(line.size(), line.find("] ") + 2)));
    return lines;
}

TEST(CommandLine, EachSessionsLogStartsWithVersionFolderAndRendererAndEndsWithTheExitCode) {
    TempDir tmp;
    const auto data = tmp.path() / "data";
    // Two sessions on one data folder, so that both the current log and the numbered one exist for
    // the checks below.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--frames", "2"}, tmp.path()).exitCode,
                  0);
    for (const auto& file : {data / "veldrano.log", data / "veldrano.1.log"}) {
        const std::vector<std::string> lines = LogLines(file);
        // With two lines or more, front and back are different lines.
        ASSERT_GE(lines.size(), 2u) << file;
        EXPECT_EQ(lines.front(), "VELDRANO " + Application::version() + " started: data folder " +
                                     data.string() + ", renderer none (headless)");
        // rfind from position 0 is a prefix test; the duration that follows varies from run to
        // run.
        EXPECT_EQ(lines.back().rfind("Session ended with exit code 0 after ", 0), 0u) << lines.back();
    }
}

// In-process start-ups of the windowed game that fail before any window opens.
class CannotStart : public ::testing::Test {
  protected:
    // RunApp runs inside the test process, so state left by an earlier test is reset first. The
    // replaced showBox records the message instead of opening a window that would wait for a
    // click.
    void SetUp() override {
        ResetProcessState();
        Log::SetStderrEnabled(false);
        FatalError::showBox = [this](const std::string& title, const std::string& text) {
            boxes.push_back(title + "|" + text);
        };
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        FatalError::showBox = {};
        Log::SetStderrEnabled(true);
        Application::SetPersistentDataPath({});
        ResetProcessState();
    }
    // One entry per box shown, as "title|text".
    std::vector<std::string> boxes;
};

TEST_F(CannotStart, AnUnusableDataFolderShowsAMessageBoxWithTheWayOut) {
    TempDir tmp;
    std::ofstream(tmp.path() / "file") << "x";
    AppOptions o;
    // A regular file stands where the parent folder should be, so the folder cannot be created.
    o.dataDir = (tmp.path() / "file" / "sub").string();
    EXPECT_EQ(RunApp(o), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("VELDRANO cannot start|Data folder " + *o.dataDir), std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("--data-dir"), std::string::npos) << boxes[0];

    // Headless runs are for scripts: the reason goes to stderr only.
    o.headless = true;
    EXPECT_EQ(RunApp(o), 1);
    // Still the one box from the windowed start above.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(CannotStart, AnotherRunningCopyIsNamedInTheMessageBoxAndItsLogIsLeftAlone) {
    TempDir tmp;
    // The other copy: a connection that holds the store's file, and the log it is writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((tmp.path() / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE t(x); BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string running = "the running copy's session\n";
    std::ofstream(tmp.path() / "veldrano.log") << running;
    AppOptions o;
    o.dataDir = tmp.path().string();
    for (int start = 0; start < 5; ++start)
        EXPECT_EQ(RunApp(o), 1);
    sqlite3_close(other);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_NE(boxes[0].find("in use by another running program"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Another copy of VELDRANO is running"), std::string::npos) << boxes[0];
    // Neither rotated nor written: the running copy's log is as it was.
    EXPECT_EQ(ReadFile(tmp.path() / "veldrano.log"), running);
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_EQ(entry.path().filename().string().find("veldrano.1"), std::string::npos) << entry.path();
}

} // namespace
