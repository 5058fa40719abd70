#include "platform/app/Application.h"

#include "platform/app/AppConfig.h"
#include "platform/app/Host.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>

#ifndef VELDRANO_VERSION
#define VELDRANO_VERSION "0.0.0"
#endif

namespace {

struct LanguageInfo {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;
};

// Rows must stand in enumerator order, because SystemLanguageName and SystemLanguageCode use the
// enumerator as the index. The + 1 makes room for Unknown, the last enumerator. Too many rows do
// not compile, but too few do, and a row left out in the middle shifts those after it.
constexpr std::array<LanguageInfo, static_cast<size_t>(SystemLanguage::Unknown) + 1> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

// Codes that name the same language as a table entry: old ISO codes and close variants.
struct Alias {
    std::string_view code;
    SystemLanguage language;
};
constexpr Alias kAliases[] = {
    {"iw", SystemLanguage::Hebrew},        {"in", SystemLanguage::Indonesian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"mo", SystemLanguage::Romanian},      {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
};

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Ignores case and searches the table before the aliases, so "NB" becomes nb and gives Norwegian.
// Chinese is settled first because two rows share zh and the search would stop at the first.
SystemLanguage FromParts(std::string_view languageCode, std::string_view region, std::string_view script) {
    const std::string lang = Lower(languageCode);
    if (lang == "zh") {
        const std::string s = Lower(script);
        const std::string r = Lower(region);
        // A script outranks the region: zh-Hans-TW is Simplified although TW alone would mean
        // Traditional. Without a script, zh_HK is Traditional and a bare zh falls through to
        // Simplified.
        if (s == "hant" || (s.empty() && (r == "tw" || r == "hk" || r == "mo")))
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (lang.empty()) return SystemLanguage::Unknown;
    for (const LanguageInfo& info : kLanguages)
        if (info.code == lang) return info.language;
    for (const Alias& alias : kAliases)
        if (alias.code == lang) return alias.language;
    return SystemLanguage::Unknown;
}

SystemLanguage FromSdlLocales() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::Unknown;
    SystemLanguage result = SystemLanguage::Unknown;
    // SDL lists locales in order of preference and ends the array with an entry whose language is
    // null. The walk stops at the first one that is recognised, so an unsupported first choice
    // gives way to the second.
    for (const SDL_Locale* l = locales; l->language && result == SystemLanguage::Unknown; ++l)
        result = SystemLanguageFromLocale(l->country ? std::string(l->language) + "_" + l->country
                                                     : std::string(l->language));
    SDL_free(locales);
    return result;
}

SystemLanguage FromEnvironment() {
    // The first variable that is set and not empty decides, even when its value gives Unknown:
    // LC_ALL=C hides a LANG of de_DE.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

struct State {
    bool offline = false;
    std::optional<NetworkReachability> reachabilityOverride;
    std::optional<SystemLanguage> languageOverride;
    std::filesystem::path dataPath;
    Application::OpenURLHook openUrlHook;
    bool quitRequested = false;
    std::optional<bool> canQuitOverride;
    bool screenSleepAllowed = false;
    bool screenSleepApplied = false; // the wish has reached SDL since video started
    bool developerMode = false;
    // Interfaces are asked at most once a second: callers may ask every frame.
    std::chrono::steady_clock::time_point reachabilityTime;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    // False until the first query, so that one asks the system whatever the clock says.
    bool reachabilityKnown = false;
};

// Built on first use, so code that runs during static initialisation can reach it in any order.
State& S() {
    static State state;
    return state;
}

// The initialiser runs for its side effect: it registers a reset that turns developer mode off.
// That reset leaves the other State fields as they are.
const bool registered = [] {
    RegisterProcessReset([] { S().developerMode = false; });
    return true;
}();

// Outside text in a log line: control characters would break the line apart.
std::string Printable(std::string_view text) {
    // At most 300 bytes are kept, so a huge address cannot flood the log. Bytes from 0x80 up pass
    // unchanged, which lets UTF-8 letters through.
    std::string result(text.substr(0, 300));
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return result;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    return kLanguages[static_cast<size_t>(language)].name;
}

std::string_view SystemLanguageCode(SystemLanguage language) {
    return kLanguages[static_cast<size_t>(language)].code;
}

// "pt_BR.UTF-8" is cut to pt_BR, splits into pt and BR, and gives Portuguese. "C" is lowered to c,
// matches no row or alias and gives Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop ".encoding" and "@modifier", then split "lang[_-]Script[_-]REGION".
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::string_view parts[3];
    size_t count = 0;
    while (!locale.empty() && count < 3) {
        const size_t end = locale.find_first_of("_-");
        parts[count++] = locale.substr(0, end);
        locale = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
    }
    std::string_view script, region;
    // Length tells the two apart: a script code has four letters, so in zh-Hant-TW Hant is the
    // script and TW the region. Either may be absent and then stays empty.
    for (size_t i = 1; i < count; ++i)
        (parts[i].size() == 4 ? script : region) = parts[i];
    return FromParts(parts[0], region, script);
}

std::string Application::identifier() {
    return AppConfig::Get().identifier;
}
std::string Application::version() {
    return VELDRANO_VERSION;
}
std::string Application::productName() {
    return "VELDRANO";
}
RuntimePlatform Application::platform() {
    return Host::Platform();
}

// Being offline outranks the override, and neither touches the cached answer. Otherwise the last
// answer from Host is reused until a full second has passed: after a query at 10.0 s, a call at
// 10.9 s gets the old value and one at 11.0 s a new one.
NetworkReachability Application::internetReachability() {
    State& s = S();
    if (s.offline || AppConfig::Get().offline) return NetworkReachability::NotReachable;
    if (s.reachabilityOverride) return *s.reachabilityOverride;
    // A steady clock does not jump when the system time is changed, so the cached answer cannot
    // get stuck.
    const auto now = std::chrono::steady_clock::now();
    if (!s.reachabilityKnown || now - s.reachabilityTime >= std::chrono::seconds(1)) {
        s.reachability = Host::SystemReachability();
        s.reachabilityTime = now;
        s.reachabilityKnown = true;
    }
    return s.reachability;
}

bool Application::developerMode() {
    return S().developerMode;
}
void Application::SetDeveloperMode(bool on) {
    S().developerMode = on;
}

void Application::SetOfflineOverride(bool offline) {
    S().offline = offline;
}
bool Application::offline() {
    return S().offline || AppConfig::Get().offline;
}
void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    S().reachabilityOverride = reachability;
}

std::string Application::persistentDataPath() {
    return S().dataPath.string();
}
void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
    S().dataPath = folder;
}

SystemLanguage Application::systemLanguage() {
    if (S().languageOverride) return *S().languageOverride;
    // SDL_WasInit(0) gives the mask of all started subsystems, so zero means SDL is not up yet.
    // When SDL names no language found in the table, the environment is asked instead.
    if (SDL_WasInit(0) != 0) {
        const SystemLanguage fromSdl = FromSdlLocales();
        if (fromSdl != SystemLanguage::Unknown) return fromSdl;
    }
    return FromEnvironment();
}

std::string Application::systemLanguageCode() {
    return std::string(SystemLanguageCode(systemLanguage()));
}

void Application::SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
    S().languageOverride = language;
}

bool Application::OpenURL(const std::string& url) {
    const bool webAddress = (StartsWithNoCase(url, "http://") && url.size() > 7) ||
                            (StartsWithNoCase(url, "https://") && url.size() > 8);
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would wrongly count as <= 0x20
        // without the cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!webAddress || !clean) {
        Log::Warning("Refused to open \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    // The hook comes after the checks, so it receives only addresses that passed them.
    if (S().openUrlHook) return S().openUrlHook(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetOpenURLHook(OpenURLHook hook) {
    S().openUrlHook = std::move(hook);
}

bool Application::canQuit() {
    return S().canQuitOverride.value_or(Host::CanQuit());
}
void Application::SetCanQuitOverride(std::optional<bool> canQuit) {
    S().canQuitOverride = canQuit;
}

void Application::Quit() {
    // Said once, so a log or trace that ends early tells why.
    if (!S().quitRequested) Log::Info("The player quit the game");
    S().quitRequested = true;
}
bool Application::quitRequested() {
    // A close signal quits as the window's close button does.
    if (const char* signal = Host::TakeCloseSignal(); signal && !S().quitRequested) {
        Log::Info(std::string("The game was closed by ") + signal);
        S().quitRequested = true;
    }
    return S().quitRequested;
}
void Application::ClearQuitRequest() {
    S().quitRequested = false;
}

void Application::SetScreenSleep(bool allowed) {
    // Skips only when the wish is unchanged and has already reached SDL. The second test matters
    // for a first SetScreenSleep(false): the stored value is false from the start, yet SDL may not
    // have been told.
    if (S().screenSleepAllowed == allowed && S().screenSleepApplied) return;
    S().screenSleepAllowed = allowed;
    ApplyScreenSleep();
}

bool Application::screenSleepAllowed() {
    return S().screenSleepAllowed;
}

void Application::ApplyScreenSleep() {
    // Cleared first, so a call made before video starts leaves the wish pending and the next
    // SetScreenSleep tries again.
    S().screenSleepApplied = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    S().screenSleepApplied = true;
    if (S().screenSleepAllowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
