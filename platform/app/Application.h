#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class RuntimePlatform { LinuxPlayer, Android, WebGL };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The language's English name, spelled as the enumerator ("Portuguese", "ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);
// The ISO 639-1 code in lower case ("pt"; both Chinese forms give "zh"); "" for Unknown.
std::string_view SystemLanguageCode(SystemLanguage language);
// From a POSIX or BCP 47 locale name: "pt_BR.UTF-8", "zh-Hant-TW", "de". "C", "POSIX" and unknown
// languages give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// Application and device information, and the few requests the game makes of the system.
// Main thread only.
class Application {
  public:
    static std::string identifier();
    static std::string version();
    static std::string productName();
    static RuntimePlatform platform();

    // From the system's network interfaces (one that is up and running, not loopback, with a
    // routable address); NotReachable while offline is forced or the "offline" setting is on.
    static NetworkReachability internetReachability();
    static void SetOfflineOverride(bool offline);
    // Offline is forced (--offline) or set ("offline" setting).
    static bool offline();
    // Tests: a fixed answer in place of the interfaces (the offline override still wins).
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // The data folder; empty until start-up sets it.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& folder);

    // The player's preferred language: SDL's preferred locales once SDL is initialised, otherwise
    // LC_ALL, LC_MESSAGES, LANG.
    static SystemLanguage systemLanguage();
    static std::string systemLanguageCode();
    static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);

    // Opens an http:// or https:// address in the browser; any other address is refused with a
    // log line. True when the address was handed over.
    static bool OpenURL(const std::string& url);
    // Tests: receives the addresses that would be opened, in place of the browser; its result is
    // OpenURL's. An empty hook restores the browser.
    using OpenURLHook = std::function<bool(const std::string& url)>;
    static void SetOpenURLHook(OpenURLHook hook);

    // Developer keys (keys that bend the game's rules for testing by hand) act only in developer
    // mode, which the command line turns on. Off by default.
    static bool developerMode();
    static void SetDeveloperMode(bool on);

    // Whether the game offers a way out of itself: a program on the desktop does; a page in the
    // browser is closed with its tab, so it shows no quit control and asks no quit question.
    static bool canQuit();
    // Tests: a fixed answer in place of the platform's; nullopt restores it.
    static void SetCanQuitOverride(std::optional<bool> canQuit);
    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // Whether the screen may blank while the game runs. Applied at once when video is up;
    // ApplyScreenSleep applies the wish again once the window exists. Default: kept awake.
    static void SetScreenSleep(bool allowed);
    static bool screenSleepAllowed();
    static void ApplyScreenSleep();
};
