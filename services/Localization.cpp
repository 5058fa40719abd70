#include "services/Localization.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Host.h"
#include "platform/app/Resources.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "services/StringFile.h"

namespace {
struct Listeners {
    std::vector<std::pair<int, Localization::Listener>> list;
    // Ids start at 1, which leaves 0 free to mean "not registered".
    int next = 1;
};
Listeners& L() {
    static Listeners l;
    return l;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A code may only name a file of the strings folder.
bool IsPlainCode(const std::string& code) {
    // With dots and slashes excluded, a code such as "../x" is refused and Load turns to the
    // default language's file.
    if (code.empty() || code.size() > 16) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}
} // namespace

std::vector<LanguageOption> Localization::DefaultLanguages() {
    return {{"English", "EN"}, {"Français", "FR"}, {"Deutsch", "DE"},   {"Italiano", "IT"},
            {"日本語", "JA"},  {"한국어", "KO"},   {"Português", "PT"}, {"Русский", "RU"},
            {"Español", "ES"}, {"Svenska", "SV"},  {"Türkçe", "TR"}};
}

void Localization::Awake() {
    Singleton<Localization>::Awake();
    if (!IsTheInstance()) return;
    std::string code;
    if (runLanguage)
        code = *runLanguage;
    else if (EngagementKeys::kLanguage.Stored())
        code = Prefs::GetString(kLanguageKey, defaultLanguage);
    else
        code = SystemLanguageCode(); // not stored: the desktop's language may change
    current_ = code;
    Load(code);
}

bool Localization::Load(const std::string& code) {
    texts_.clear();
    loaded_ = false;
    std::string file = "strings-" + Lower(code);
    std::optional<std::string> text;
    if (IsPlainCode(code)) text = Resources::LoadText("strings/" + file + ".xml");
    if (!text) {
        file = "strings-" + Lower(defaultLanguage);
        text = Resources::LoadText("strings/" + file + ".xml");
        if (!text) {
            Log::Error("Localization: the string file strings/" + file + ".xml was not found (asked for \"" +
                       code + "\")");
            loadedFile_.clear();
            return false;
        }
    }
    StringFileReading read = ReadStringFile(*text);
    if (!read.wellFormed) {
        Log::Error("Localization: " + file + " is not well-formed XML (" + read.parseError + ")");
        loadedFile_.clear();
        return false;
    }
    texts_ = std::move(read.texts);
    loadedFile_ = file;
    loaded_ = read.hasRoot;
    Host::LanguageShown(std::string_view(loadedFile_).substr(std::string_view("strings-").size()));
    return loaded_;
}

std::string Localization::TextFor(const std::string& tag) const {
    if (!loaded_) return {};
    // Without a touch screen, a text about tapping has its own words for a click or a key.
    if (!Host::HasTouchScreen())
        if (const auto pointer = texts_.find(tag + "_pointer"); pointer != texts_.end())
            return pointer->second;
    const auto it = texts_.find(tag);
    return it == texts_.end() ? std::string() : it->second;
}

bool Localization::HasText(const std::string& tag) const {
    return loaded_ && texts_.count(tag) > 0;
}

void Localization::SetLanguage(const std::string& code) {
    Load(code);
    EngagementKeys::kLanguage.Set(code);
    current_ = code;
    // A copy: a listener may remove itself.
    const auto listeners = L().list;
    for (const auto& [id, fn] : listeners)
        fn(code);
}

std::string Localization::CodeForLanguageName(std::string_view englishName) {
    static const std::pair<const char*, const char*> table[] = {
        {"English", "EN"},  {"French", "FR"},  {"German", "DE"},     {"Italian", "IT"},
        {"Japanese", "JA"}, {"Korean", "KO"},  {"Portuguese", "PT"}, {"Russian", "RU"},
        {"Spanish", "ES"},  {"Swedish", "SV"}, {"Turkish", "TR"}};
    // A substring is enough, so a name with a region such as "Portuguese (Brazil)" still gives
    // "PT".
    for (const auto& [name, code] : table)
        if (englishName.find(name) != std::string_view::npos) return code;
    return "EN";
}

std::string Localization::SystemLanguageCode() {
    return CodeForLanguageName(SystemLanguageName(Application::systemLanguage()));
}

void Localization::ResetStatics() {
    L().list.clear();
    runLanguage.reset();
}

int Localization::AddLanguageListener(Listener fn) {
    // The counter moves only after the entry is stored, so the id returned is the one in the list.
    L().list.emplace_back(L().next, std::move(fn));
    return L().next++;
}

void Localization::RemoveLanguageListener(int id) {
    std::erase_if(L().list, [id](const auto& p) { return p.first == id; });
}
