/*
 * Checks which addresses the application opens, how locale names map to languages, and how its
 * overrides rank against the environment and the settings. Much of this state is static and
 * outlives a test, so each test puts back the hook, override, variable or quit request it set.
 * Tests added here need to do the same, or later ones will see the leftovers.
 */
#include "platform/app/Application.h"

#include "platform/app/AppConfig.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

TEST(Application, OnlyHttpAndHttpsAddressesAreOpened) {
    LogCapture log;
    std::vector<std::string> opened;
    // Takes the place of the real opening, so no browser starts, and records what gets through.
    Application::SetOpenURLHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is matched whatever its case, as the last address shows.
    const std::string accepted[] = {"http://example.com", "https://play.google.com/store/apps/details?id=a.b",
                                    "HTTPS://EXAMPLE.COM/x"};
    // Besides other schemes, these cover a missing host, a single slash, and blanks or line
    // breaks, even where the start of the address is good.
    const std::string refused[] = {
        "market://details?id=com.veldrano.game",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "ftp://example.com",
        "https://",
        "http:/example.com",
        "",
        "https://example.com/a b",
        "https://example.com/\n--help",
        " https://example.com",
    };
    for (const auto& url : accepted)
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    for (const auto& url : refused)
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    // The hook holds a reference to `opened`, so it has to be gone before this test returns.
    Application::SetOpenURLHook({});

    // The accepted addresses arrive unchanged and in order, and no refused one reached the hook.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.Count("warning"), static_cast<int>(std::size(refused)));
    // One refused address contains a line break; it must not split its warning into two log lines.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST(Application, LocaleNamesGiveTheirLanguage) {
    // Territory, codeset and modifier are cut off, with either '_' or '-' as separator. For
    // Chinese the rest still counts: TW and HK mean traditional, but a named script outranks the
    // region, so zh-Hans-HK is simplified. The code iw is the older one for Hebrew.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"en_US", SystemLanguage::English},
        {"de", SystemLanguage::German},
        {"fr-CA", SystemLanguage::French},
        {"sv_SE.utf8@euro", SystemLanguage::Swedish},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;

    EXPECT_EQ(SystemLanguageName(SystemLanguage::Portuguese), "Portuguese");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
    EXPECT_EQ(SystemLanguageCode(SystemLanguage::Vietnamese), "vi");
    EXPECT_EQ(SystemLanguageCode(SystemLanguage::Unknown), "");
}

TEST(Application, SystemLanguageFollowsTheEnvironmentUnlessOverridden) {
    // With 0 as its argument, SDL_WasInit returns a mask of all the subsystems that are running,
    // so any non-zero value means SDL is in use.
    if (SDL_WasInit(0) != 0) GTEST_SKIP() << "SDL is up: its locales take precedence";
    const char* saved = std::getenv("LC_ALL");
    // Copied before the variable is changed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string savedValue = saved ? saved : "";
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguageCode(), "ko");

    Application::SetSystemLanguageOverride(SystemLanguage::Dutch);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Dutch);
    // An empty override hands the decision back to the environment, which still says Korean.
    Application::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    // A variable that was unset is removed again, since unset and empty are different states.
    if (saved)
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

TEST(Application, OfflineWinsOverTheNetwork) {
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The reachability override stays in place throughout, so both ways of going offline, this
    // call and the setting below, are shown to outrank it.
    Application::SetOfflineOverride(true);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetOfflineOverride(false);
    AppConfig::Get().offline = true;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    AppConfig::Reset();
    Application::SetReachabilityOverride(std::nullopt);
}

TEST(Application, FixedInformation) {
    EXPECT_EQ(Application::productName(), "VELDRANO");
    EXPECT_EQ(Application::version(), VELDRANO_VERSION);
    EXPECT_EQ(Application::identifier(), "com.veldrano.game");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);

    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    // The request would otherwise still stand for any later test in this process.
    Application::ClearQuitRequest();
}

} // namespace
