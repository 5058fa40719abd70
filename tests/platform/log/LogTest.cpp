#include "platform/log/Log.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace {

// "YYYY-MM-DD HH:MM:SS.mmm [level] text" → level and text; false when the line has another form.
bool SplitLine(const std::string& line, std::string* level, std::string* text) {
    // In this pattern 'd' stands for one digit and any other character for itself. It is 25
    // characters long, so the level starts at index 25. For a line ending in "[info] hi", the
    // closing bracket is found at 29, the level is the 4 characters before it and the text starts
    // at 31.
    const std::string form = "dddd-dd-dd dd:dd:dd.ddd [";
    // Checked first, because the loop below indexes the line over the pattern's whole length.
    if (line.size() < form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (form[i] == 'd' ? !digit : line[i] != form[i]) return false;
    }
    // The first "] " ends the level, so a later one stays part of the text. Both outputs are
    // written only after every check has passed; a false result leaves them as they were.
    const size_t close = line.find("] ", form.size());
    if (close == std::string::npos) return false;
    *level = line.substr(form.size(), close - form.size());
    *text = line.substr(close + 2);
    return true;
}

TEST(Log, ListenersGetTheExactTextAndLevel) {
    LogCapture capture;
    // Each text would suffer if it were taken as a format string, cut at odd bytes or skipped:
    // braces and percent signs, a tab with a multi-byte character, and nothing at all.
    const std::string texts[] = {
        "Call_Interistial",
        "braces {} {0} {:>8} and %v %s stay",
        std::string("tab\tand\xE2\x9C\x93"),
        "",
    };
    for (const std::string& text : texts)
        Log::Info(text);
    Log::Warning("AdRotaionOrder_Interstitial : 0,1,2");
    Log::Error("ReviceAfterCount");

    // Four texts, a warning and an error make six. This must be an ASSERT, since the indexing
    // below would run past the end of a shorter list.
    ASSERT_EQ(capture.lines().size(), 6u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(capture.lines()[i].level, "info");
        EXPECT_EQ(capture.lines()[i].text, texts[i]);
    }
    EXPECT_EQ(capture.lines()[4].level, "warning");
    EXPECT_EQ(capture.lines()[4].text, "AdRotaionOrder_Interstitial : 0,1,2");
    EXPECT_EQ(capture.lines()[5].level, "error");
    EXPECT_EQ(capture.lines()[5].text, "ReviceAfterCount");
}

TEST(Log, ARemovedListenerHearsNothingAndFaultyListenersDoNotStopOthers) {
    LogCapture capture;
    int heard = 0;
    const int counting = Log::AddListener([&](std::string_view, std::string_view) { ++heard; });
    // Throws an int, which a handler for std::exception alone would not catch.
    const int throwing = Log::AddListener([](std::string_view, std::string_view) { throw 1; });
    const int echoing = Log::AddListener([](std::string_view, std::string_view text) {
        Log::Info("echo " + std::string(text)); // would feed itself forever
    });
    // Reaches all three listeners and the capture. By "two" the counting one is gone, so heard
    // stays at 1. The capture ends with two lines, not four, because what the echoing listener
    // logs from inside its call is not passed on to listeners.
    Log::Info("one");
    Log::RemoveListener(counting);
    Log::Info("two");
    Log::RemoveListener(throwing);
    Log::RemoveListener(echoing);

    EXPECT_EQ(heard, 1);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[1].text, "two");
}

TEST(Log, TheFileGetsStampedLinesAppendedAcrossRuns) {
    LogCapture quiet;
    TempDir dir;
    const auto file = dir / "veldrano.log";
    // Without the second argument, opening the same path again adds to the file, so the lines of
    // session one are still ahead of those of session two.
    Log::Init(file);
    Log::BeginSession("session one");
    Log::Info("first {}");
    Log::Shutdown();
    // Falls between two openings of the file. The count of four below proves it was left out: two
    // session lines, "first {}" and "second".
    Log::Info("not in the file");
    Log::Init(file);
    Log::BeginSession("session two");
    Log::Error("second");
    // Read before Shutdown: every line must already be on disk.
    const std::string text = ReadFile(file);
    Log::Shutdown();

    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line))
        got.push_back(line);
    ASSERT_EQ(got.size(), 4u) << text;
    std::string level, logged;
    ASSERT_TRUE(SplitLine(got[0], &level, &logged)) << got[0];
    EXPECT_EQ(logged, "session one");
    ASSERT_TRUE(SplitLine(got[1], &level, &logged)) << got[1];
    EXPECT_EQ(level, "info");
    EXPECT_EQ(logged, "first {}");
    ASSERT_TRUE(SplitLine(got[2], &level, &logged)) << got[2];
    EXPECT_EQ(logged, "session two");
    ASSERT_TRUE(SplitLine(got[3], &level, &logged)) << got[3];
    EXPECT_EQ(level, "error");
    EXPECT_EQ(logged, "second");
}

// Gives the file's texts without stamps. A line that has no valid stamp is kept whole, so it fails
// the caller's comparison instead of vanishing.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream in(ReadFile(file));
    std::vector<std::string> out;
    for (std::string line, level, text; std::getline(in, line);)
        out.push_back(SplitLine(line, &level, &text) ? text : line);
    return out;
}

TEST(Log, ASessionStartsWithItsFirstLineAndEndsWithItsExitLineInTheFileOnly) {
    LogCapture capture;
    TempDir dir;
    const auto file = dir / "veldrano.log";
    Log::Init(file, true);
    // Listeners hear this now, but the file holds it back until BeginSession has written its own
    // line, which must come first. A FileOnly line at this stage is not held back but lost. Of the
    // five calls from here on, four therefore reach the file.
    Log::Warning("before the first line is known");
    Log::FileOnly("dropped: the session has not begun");
    Log::BeginSession("VELDRANO 1.2.3: data folder /d, renderer r");
    Log::Info("during");
    Log::FileOnly("Session ended with exit code 0");
    Log::Shutdown();
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"VELDRANO 1.2.3: data folder /d, renderer r",
                                                     "before the first line is known", "during",
                                                     "Session ended with exit code 0"}));
    // stderr and listeners had the lines at once, and never the file's own.
    EXPECT_TRUE(capture.Contains("warning", "before the first line is known"));
    EXPECT_FALSE(capture.Contains("info", "Session ended with exit code 0"));
    EXPECT_FALSE(capture.Contains("info", "VELDRANO 1.2.3: data folder /d, renderer r"));
}

TEST(Log, LinesHeldBeforeTheFileIsNamedReachItOrAreDropped) {
    LogCapture capture;
    TempDir dir;
    const auto file = dir / "veldrano.log";
    Log::Hold();
    Log::Info("before the file was named");
    Log::Init(file, true);
    Log::BeginSession("first line");
    Log::Shutdown();
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"first line", "before the file was named"}));

    // A start that may not write the file: nothing of it reaches any file.
    Log::Hold();
    Log::Info("a refused start");
    Log::Init();
    Log::Shutdown();
    Log::Init(file);
    Log::BeginSession("next");
    Log::Shutdown();
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"first line", "before the file was named", "next"}));
}

TEST(Log, EachSessionRotatesTheFilesKeepingTheLastFewAndEveryFileIsBounded) {
    LogCapture quiet;
    TempDir dir;
    const auto file = dir / "veldrano.log";
    // Seven sessions are two more than the five files kept. The current file holds session 7 and
    // file n holds session 7 - n, so file 4 has session 3, and sessions 1 and 2 are gone.
    for (int session = 1; session <= 7; ++session) {
        Log::Init(file, true);
        Log::BeginSession("session " + std::to_string(session));
        Log::Shutdown();
    }
    EXPECT_EQ(Lines(file), std::vector<std::string>{"session 7"});
    EXPECT_EQ(Lines(dir / "veldrano.1.log"), std::vector<std::string>{"session 6"});
    EXPECT_EQ(Lines(dir / "veldrano.4.log"), std::vector<std::string>{"session 3"});
    EXPECT_FALSE(std::filesystem::exists(dir / "veldrano.5.log"));

    // A long session moves its file aside when it is full.
    Log::Init(file, true);
    Log::BeginSession("long");
    const std::string kilobyte(1000, 'x');
    // A line takes 25 characters of stamp, "info] ", 1000 of text and a newline: 1032 bytes. 1300
    // of them make 1,341,600, over the limit of 1,048,576 but under twice that, so the file moves
    // aside once and "long" heads file 1.
    for (int i = 0; i < 1300; ++i)
        Log::Info(kilobyte);
    Log::Shutdown();
    EXPECT_LE(std::filesystem::file_size(file), 1u << 20);
    EXPECT_LE(std::filesystem::file_size(dir / "veldrano.1.log"), 1u << 20);
    EXPECT_EQ(Lines(dir / "veldrano.1.log").front(), "long");
}

// What the process writes on stderr while it lives, read back by text().
class StderrToFile {
  public:
    explicit StderrToFile(std::filesystem::path file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(file_.c_str(), "w");
        ::dup2(::fileno(f), 2);
        std::fclose(f);
    }
    ~StderrToFile() { Restore(); }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;
    std::string text() {
        Restore();
        return ReadFile(file_);
    }

  private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

TEST(Log, DebugLinesReachTheListenersAlwaysAndStderrAndTheFileOnlyWhenVerbose) {
    LogCapture capture;
    TempDir dir;
    const auto file = dir / "veldrano.log";
    Log::Init(file);
    Log::BeginSession("first");
    std::string err;
    {
        StderrToFile stderrFile(dir / "stderr.txt");
        Log::SetStderrEnabled(true);
        Log::Debug("ButtonUp");
        Log::Info("for the maintainer");
        Log::SetVerbose(true);
        Log::Debug("CameToMenuCount : ", 3);
        Log::SetVerbose(false);
        Log::Debug("Middle");
        Log::SetStderrEnabled(false);
        err = stderrFile.text();
    }
    Log::Shutdown();

    std::string level, text;
    const auto raw = [&] {
        std::istringstream in(ReadFile(file));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }();
    ASSERT_EQ(raw.size(), 3u) << ReadFile(file);
    ASSERT_TRUE(SplitLine(raw[1], &level, &text));
    EXPECT_EQ(level + " " + text, "info for the maintainer");
    ASSERT_TRUE(SplitLine(raw[2], &level, &text));
    EXPECT_EQ(level + " " + text, "debug CameToMenuCount : 3");

    EXPECT_NE(err.find("[info] for the maintainer"), std::string::npos) << err;
    EXPECT_NE(err.find("[debug] CameToMenuCount : 3"), std::string::npos) << err;
    EXPECT_EQ(err.find("ButtonUp"), std::string::npos) << err;
    EXPECT_EQ(err.find("Middle"), std::string::npos) << err;

    std::vector<std::string> heard;
    for (const LogCapture::Line& line : capture.lines())
        heard.push_back(line.level + " " + line.text);
    EXPECT_EQ(heard, (std::vector<std::string>{"debug ButtonUp", "info for the maintainer",
                                               "debug CameToMenuCount : 3", "debug Middle"}));
}

TEST(Log, ADebugLineIsBuiltOnlyWhenSomeoneRecordsIt) {
    Log::SetStderrEnabled(false);
    EXPECT_FALSE(Log::DebugRecorded());
    std::vector<std::string> heard;
    const int infoUp = Log::AddListener(
        [&](std::string_view level, std::string_view text) {
            heard.push_back(std::string(level) + " " + std::string(text));
        },
        Log::Level::Info);
    EXPECT_FALSE(Log::DebugRecorded()) << "a listener from info up does not want debug lines";
    Log::Debug("Else----Locked", '0');
    Log::Warning("kept");
    EXPECT_EQ(heard, std::vector<std::string>{"warning kept"});

    Log::SetVerbose(true);
    EXPECT_TRUE(Log::DebugRecorded());
    Log::SetVerbose(false);
    {
        LogCapture capture;
        EXPECT_TRUE(Log::DebugRecorded());
        const std::string owned = "101";
        const int64_t big = -9007199254740993;
        Log::Debug("Else----Locked", '0');
        Log::Debug("GetString:: ", owned, " ", std::string_view("view"), " ", big, " ", size_t{7}, " ",
                   uint8_t{200});
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0].text, "Else----Locked0");
        EXPECT_EQ(capture.lines()[1].level, "debug");
        EXPECT_EQ(capture.lines()[1].text, "GetString:: 101 view -9007199254740993 7 200");
        EXPECT_EQ(heard, std::vector<std::string>{"warning kept"})
            << "written, but not for a listener from info up";
    }
    EXPECT_FALSE(Log::DebugRecorded());
    Log::RemoveListener(infoUp);
    Log::SetStderrEnabled(true);
}

TEST(Log, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    LogCapture capture;
    TempDir dir;
    // A regular file in the place of a folder makes opening fail whatever rights the user running
    // the tests has.
    WriteFile(dir / "plain", "x");
    Log::Init(dir / "plain" / "veldrano.log");
    EXPECT_TRUE(capture.Contains("error", "veldrano.log"));
    Log::Info("still here");
    EXPECT_EQ(capture.lines().back().text, "still here");
    Log::Shutdown();
}

} // namespace
