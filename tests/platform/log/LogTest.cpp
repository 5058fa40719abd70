#include "platform/log/Log.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// "YYYY-MM-DD HH:MM:SS.mmm [level] text" → level and text; false when the line has another form.
bool SplitLine(const std::string& line, std::string* level, std::string* text) {
    const std::string form = "dddd-dd-dd dd:dd:dd.ddd [";
    if (line.size() < form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (form[i] == 'd' ? !digit : line[i] != form[i]) return false;
    }
    const size_t close = line.find("] ", form.size());
    if (close == std::string::npos) return false;
    *level = line.substr(form.size(), close - form.size());
    *text = line.substr(close + 2);
    return true;
}

TEST(Log, ListenersGetTheExactTextAndLevel) {
    LogCapture capture;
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
    const int throwing = Log::AddListener([](std::string_view, std::string_view) { throw 1; });
    const int echoing = Log::AddListener([](std::string_view, std::string_view text) {
        Log::Info("echo " + std::string(text)); // would feed itself forever
    });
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
    Log::Init(file);
    Log::BeginSession("session one");
    Log::Info("first {}");
    Log::Shutdown();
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
    for (int i = 0; i < 1300; ++i)
        Log::Info(kilobyte);
    Log::Shutdown();
    EXPECT_LE(std::filesystem::file_size(file), 1u << 20);
    EXPECT_LE(std::filesystem::file_size(dir / "veldrano.1.log"), 1u << 20);
    EXPECT_EQ(Lines(dir / "veldrano.1.log").front(), "long");
}

TEST(Log, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    LogCapture capture;
    TempDir dir;
    WriteFile(dir / "plain", "x");
    Log::Init(dir / "plain" / "veldrano.log");
    EXPECT_TRUE(capture.Contains("error", "veldrano.log"));
    Log::Info("still here");
    EXPECT_EQ(capture.lines().back().text, "still here");
    Log::Shutdown();
}

} // namespace
