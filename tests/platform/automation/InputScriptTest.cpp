/*
 * Feeds the input script parser and loader with text and files at the edges of what they accept,
 * and checks the events that come out or the wording of the error. The parser tests pass a string
 * and a display name, so they read no script from disk, while the loader test builds most of its
 * files in a temporary folder. An empty error means success.
 */
#include "platform/automation/InputScript.h"

#include "tests/platform/app/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(InputScript, AByteOrderMarkAtTheStartIsSkipped) {
    const ScriptParseResult parsed = ParseInputScript("\xEF\xBB\xBF"
                                                      "0.5 tap\n1 key R\n",
                                                      "in.txt");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.events.size(), 2u);
    EXPECT_EQ(parsed.events[0].seconds, 0.5);
    // Only at the start of the file.
    EXPECT_NE(ParseInputScript("0.5 tap\n\xEF\xBB\xBF"
                               "1 tap\n",
                               "in.txt")
                  .error.find("in.txt:2"),
              std::string::npos);
}

TEST(InputScript, AnErrorQuotesOnlyAShortPrintableExcerptOfTheLine) {
    // Far too long and unprintable at once, so one input tests both the length and the character
    // limits on the message.
    const std::string garbage = "\x1b[2J" + std::string(5000, 'z') + "\x07";
    // The garbage takes the place of the time, the command and the key name in turn.
    const std::string lines[] = {garbage + " tap", "1 " + garbage, "1 key " + garbage};
    for (const std::string& line : lines) {
        const ScriptParseResult parsed = ParseInputScript(line + "\n", "in.txt");
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the file and line.
        EXPECT_NE(parsed.error.rfind("in.txt:1: ", 0), std::string::npos) << parsed.error;
        EXPECT_LT(parsed.error.size(), 120u) << parsed.error;
        for (char c : parsed.error)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
    }
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsLoaded) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    // Opening a FIFO for reading normally blocks until a writer comes, so a careless loader would
    // hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Sparse: one byte past the bound costs no disk.
    WriteFile(dir / "huge", "");
    fs::resize_file(dir / "huge", kMaxInputScriptBytes + 1);
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "folder", "folder"},          {dir / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"}, {dir / "huge", "larger than 64 MiB"},
        {dir / "missing", "No such file"},
    };
    for (const auto& [file, reason] : cases) {
        const ScriptParseResult parsed = LoadInputScript(file);
        EXPECT_TRUE(parsed.events.empty());
        EXPECT_NE(parsed.error.find(file.string()), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find(reason), std::string::npos) << parsed.error;
    }
    WriteFile(dir / "good", "0.1 tap\n");
    EXPECT_EQ(LoadInputScript(dir / "good").events.size(), 1u);
}

} // namespace
