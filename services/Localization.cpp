#include "services/Localization.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

namespace {
struct Listeners {
    std::vector<std::pair<int, Localization::Listener>> list;
    int next = 1;
};
Listeners& L() {
    static Listeners l;
    return l;
}
const bool kRegistered = [] {
    RegisterProcessReset([] {
        L().list.clear();
        Localization::runLanguage.reset();
    });
    return true;
}();

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A code may only name a file of the strings folder.
bool IsPlainCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

void CollectStrings(const pugi::xml_node& node, std::unordered_map<std::string, std::string>& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "string") {
            // The first element of a tag wins.
            out.emplace(child.attribute("name").value(), child.attribute("text").value());
        }
        CollectStrings(child, out);
    }
}
} // namespace

std::vector<LanguageOption> Localization::DefaultLanguages() {
    return {{"English", "EN"}, {"Français", "FR"}, {"Deutsch", "DE"},   {"Italiano", "IT"},
            {"日本語", "JA"},  {"한국어", "KO"},   {"Português", "PT"}, {"Русский", "RU"},
            {"Español", "ES"}, {"Svenska", "SV"},  {"Türkçe", "TR"}};
}

void Localization::Awake() {
    (void)kRegistered;
    Singleton<Localization>::Awake();
    if (!IsTheInstance()) return;
    std::string code;
    if (runLanguage)
        code = *runLanguage;
    else if (Prefs::HasKey(kLanguageKey))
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
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        Log::Error("Localization: " + file + " is not well-formed XML (" + parsed.description() + ")");
        loadedFile_.clear();
        return false;
    }
    const pugi::xml_node root = doc.child("Resources");
    if (root) CollectStrings(root, texts_);
    loadedFile_ = file;
    loaded_ = static_cast<bool>(root);
    return loaded_;
}

std::string Localization::TextFor(const std::string& tag) const {
    if (!loaded_) return {};
    const auto it = texts_.find(tag);
    return it == texts_.end() ? std::string() : it->second;
}

bool Localization::HasText(const std::string& tag) const {
    return loaded_ && texts_.count(tag) > 0;
}

void Localization::SetLanguage(const std::string& code) {
    Load(code);
    Prefs::SetString(kLanguageKey, code);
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
    for (const auto& [name, code] : table)
        if (englishName.find(name) != std::string_view::npos) return code;
    return "EN";
}

std::string Localization::SystemLanguageCode() {
    return CodeForLanguageName(SystemLanguageName(Application::systemLanguage()));
}

int Localization::AddLanguageListener(Listener fn) {
    L().list.emplace_back(L().next, std::move(fn));
    return L().next++;
}

void Localization::RemoveLanguageListener(int id) {
    std::erase_if(L().list, [id](const auto& p) { return p.first == id; });
}
