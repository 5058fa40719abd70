#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Singleton.h"

// One language a language menu offers: its name in its own script and its code.
struct LanguageOption {
    std::string name;
    std::string code;
    bool available = true;
};

// The texts of the player's language: the string file "strings-<code>" of the language in force,
// looked up by tag. The language is the stored choice, else the desktop's; SetLanguage switches
// it at run time, stores it and tells every listening label.
class Localization : public Singleton<Localization> {
  public:
    static constexpr const char* kLanguageKey = "currentLangCode";

    std::string defaultLanguage = "en";
    // The languages with a string file, in menu order.
    std::vector<LanguageOption> languages = DefaultLanguages();
    // --lang: the language of this run, not stored.
    static inline std::optional<std::string> runLanguage;

    void Awake() override;

    // The text for the tag, "" when no file is loaded or the tag is not in it.
    std::string TextFor(const std::string& tag) const;
    bool HasText(const std::string& tag) const;
    void SetLanguage(const std::string& code);
    const std::string& CurrentLanguage() const { return current_; }
    // The file the texts come from ("strings-en" after a fallback).
    const std::string& LoadedFile() const { return loadedFile_; }

    // The code for the desktop's preferred language, from its English name.
    static std::string SystemLanguageCode();
    // The first name of the table that englishName contains decides: "Portuguese" gives "PT";
    // none gives "EN".
    static std::string CodeForLanguageName(std::string_view englishName);
    static std::vector<LanguageOption> DefaultLanguages();

    // Told the new code after every SetLanguage.
    using Listener = std::function<void(const std::string& code)>;
    static int AddLanguageListener(Listener fn);
    static void RemoveLanguageListener(int id);

  private:
    // Loads "strings-" + lower-case code, falling back to "strings-en".
    bool Load(const std::string& code);

    std::string current_ = "en";
    std::string loadedFile_;
    bool loaded_ = false;
    std::unordered_map<std::string, std::string> texts_;
};
