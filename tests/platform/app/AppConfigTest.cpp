/*
 * Loads settings.json from a temporary folder and checks the resulting settings together with the
 * warnings logged. Every load starts from the defaults, then takes over the values it can use, so
 * nothing carries over from an earlier file. The settings belong to the whole process, which is
 * why the fixture resets them after each test.
 */
#include "platform/app/AppConfig.h"

#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class AppConfigFile : public ::testing::Test {
  protected:
    // Without this, settings loaded here would reach other tests in the same program.
    void TearDown() override { AppConfig::Reset(); }
    LogCapture log_;
    TempDir dir_;
};

TEST_F(AppConfigFile, DefaultsHoldWithoutAFile) {
    AppConfig::Load(dir_.path());
    EXPECT_EQ(AppConfig::Get().identifier, "com.veldrano.game");
    EXPECT_EQ(AppConfig::Get().configUrl, "");
    EXPECT_FALSE(AppConfig::Get().offline);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AppConfigFile, TheFileOverridesNamedSettingsAndIgnoresUnknownOnes) {
    WriteFile(dir_ / "settings.json",
              R"({"identifier": "com.example.other", "offline": true, "futureSetting": [1, 2]})");
    AppConfig::Load(dir_.path());
    EXPECT_EQ(AppConfig::Get().identifier, "com.example.other");
    EXPECT_EQ(AppConfig::Get().configUrl, "");
    EXPECT_TRUE(AppConfig::Get().offline);
    EXPECT_TRUE(log_.lines().empty());

    // A later load starts again from the defaults.
    WriteFile(dir_ / "settings.json", R"({"configUrl": "https://example.com/a.xml"})");
    AppConfig::Load(dir_.path());
    EXPECT_EQ(AppConfig::Get().identifier, "com.veldrano.game");
    EXPECT_EQ(AppConfig::Get().configUrl, "https://example.com/a.xml");
    EXPECT_FALSE(AppConfig::Get().offline);
}

TEST_F(AppConfigFile, BadFilesAndBadValuesAreLoggedAndLeaveTheDefaults) {
    // JSON that breaks off, an empty file, valid JSON that is not an object, and bytes that are
    // not UTF-8: each costs exactly one warning.
    const char* files[] = {"{\"identifier\": ", "", "[\"identifier\"]", "\"text\"", "\xff\xfe{}"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        WriteFile(dir_ / "settings.json", text);
        log_.Clear();
        AppConfig::Load(dir_.path());
        EXPECT_EQ(AppConfig::Get().identifier, "com.veldrano.game");
        EXPECT_EQ(log_.Count("warning"), 1);
    }

    // Values are judged one by one: the two of the wrong type are dropped with a warning, while
    // the good address beside them is kept.
    WriteFile(dir_ / "settings.json",
              R"({"offline": "yes", "identifier": 12, "configUrl": "https://a.b/c"})");
    log_.Clear();
    AppConfig::Load(dir_.path());
    EXPECT_FALSE(AppConfig::Get().offline);
    EXPECT_EQ(AppConfig::Get().identifier, "com.veldrano.game");
    EXPECT_EQ(AppConfig::Get().configUrl, "https://a.b/c");
    EXPECT_TRUE(log_.Contains("warning", "\"offline\""));
    EXPECT_TRUE(log_.Contains("warning", "\"identifier\""));
}

TEST_F(AppConfigFile, OnlyARegularFileOfBoundedSizeIsReadAndAnythingElseLeavesTheDefaults) {
    const auto file = dir_ / "settings.json";
    // Well-formed apart from its size: the padding alone reaches the limit and the rest takes it
    // past. With offline set to true, a file that was read after all would show in the check
    // below.
    const std::string padded =
        R"({"offline": true, "pad": ")" + std::string(AppConfig::kMaxSettingsBytes, ' ') + "\"}";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Reading the device would not end, and opening a pipe without a writer would block, so a
    // loader that opened whatever it found would hang here instead of failing.
    const Case cases[] = {
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a pipe nobody writes", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
        {"too large", [&] { WriteFile(file, padded); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name must be free before the next case creates its own kind of entry. remove_all
        // also clears a folder, removes a link without touching its target, and accepts a name
        // that is not there.
        std::filesystem::remove_all(file);
        c.make();
        log_.Clear();
        AppConfig::Load(dir_.path());
        EXPECT_FALSE(AppConfig::Get().offline);
        EXPECT_EQ(log_.Count("warning"), 1);
        EXPECT_TRUE(log_.Contains("warning", "defaults are used"));
    }
}

} // namespace
