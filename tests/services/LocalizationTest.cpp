#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <regex>
#include <set>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "services/LanguageSwitch.h"
#include "services/Localization.h"
#include "services/LocalizedLabels.h"
#include "services/LocalizedText.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/log/LogCapture.h"

namespace {
class LocalizationTest : public ::testing::Test {
  protected:
    // The reset comes first so that no instance from an earlier test survives, and the fixed
    // system language keeps the results independent of the machine's own.
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
        Application::SetSystemLanguageOverride(SystemLanguage::English);
    }
    // The overrides are process-wide, so they are removed here; otherwise the next test would read
    // strings from a deleted temporary folder.
    void TearDown() override {
        ResetProcessState();
        Application::SetSystemLanguageOverride(std::nullopt);
        Resources::SetSearchRootsOverride(std::nullopt);
        Prefs::Close();
    }
    static Text& Label(const std::string& name, const std::string& tag,
                       const std::string& text = "build text") {
        GameObject& o = GameObject::Create(name);
        Text& t = o.AddComponent<Text>();
        t.text = text;
        // The tag is set after the component was added, so the label still has its build text
        // until a frame has run.
        o.AddComponent<LocalizedText>().tag = tag;
        return t;
    }
};

TEST_F(LocalizationTest, TheDesktopLanguageNamePicksTheCode) {
    struct Case {
        const char* name;
        const char* code;
    };
    // Names without a language of their own, here Dutch, simplified Chinese and the empty name,
    // give EN.
    const Case cases[] = {{"English", "EN"},           {"French", "FR"},   {"German", "DE"},
                          {"Italian", "IT"},           {"Japanese", "JA"}, {"Korean", "KO"},
                          {"Portuguese", "PT"},        {"Russian", "RU"},  {"Spanish", "ES"},
                          {"Swedish", "SV"},           {"Turkish", "TR"},  {"Dutch", "EN"},
                          {"ChineseSimplified", "EN"}, {"", "EN"}};
    for (const Case& c : cases)
        EXPECT_EQ(Localization::CodeForLanguageName(c.name), c.code) << c.name;
    Application::SetSystemLanguageOverride(SystemLanguage::Portuguese);
    EXPECT_EQ(Localization::SystemLanguageCode(), "PT");
    Localization& l = Localization::Instance();
    EXPECT_EQ(l.CurrentLanguage(), "PT");
    EXPECT_EQ(l.LoadedFile(), "strings-pt");
    EXPECT_EQ(l.TextFor("home_play"), "JOGAR");
    EXPECT_FALSE(Prefs::HasKey(Localization::kLanguageKey)); // the desktop's language is not stored
}

TEST_F(LocalizationTest, SetLanguageStoresRefreshesEnabledLabelsAndLaterLabelsPickItUp) {
    Text& shown = Label("Shown", "home_play");
    Text& hidden = Label("Hidden", "pause_title");
    // Switched off before the first frame, this label never receives any text, so it still has its
    // build text when the language changes.
    hidden.gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(shown.text, "PLAY");
    Localization::Instance().SetLanguage("FR");
    EXPECT_EQ(Prefs::GetString(Localization::kLanguageKey), "FR");
    EXPECT_EQ(shown.text, "JOUER"); // at once
    EXPECT_EQ(hidden.text, "build text");
    hidden.gameObject().SetActive(true);
    // Activation alone fills in the text, in the language current at that moment, without a frame
    // in between.
    EXPECT_EQ(hidden.text, "PAUSE");
    // A later start follows the stored choice, not the desktop.
    ResetProcessState();
    // The reset drops the instance but not the in-memory preferences, which is what a restart of
    // the game looks like.
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "FR");
}

TEST_F(LocalizationTest, ACodeWithoutAFileShowsEnglishButIsStoredAsGiven) {
    LogCapture log;
    Text& label = Label("L", "gameover_title");
    StepFrames(1);
    // None of these has a string file: an unknown code, one with path characters, and EN with a
    // trailing space, which is not trimmed. The stored value stays as given, so the code in use
    // and the loaded file can differ.
    for (const char* code : {"xx", "../en", "EN "}) {
        Localization::Instance().SetLanguage(code);
        EXPECT_EQ(Prefs::GetString(Localization::kLanguageKey), code);
        EXPECT_EQ(Localization::Instance().LoadedFile(), "strings-en") << code;
        EXPECT_EQ(label.text, "GAME OVER") << code;
    }
}

// No touch screen here: the texts about tapping say click or press, in every language.
TEST_F(LocalizationTest, WithoutATouchScreenTheTapTextsSayClickOrPress) {
    Text& hint = Label("Hint", "home_hint");
    Text& restart = Label("Restart", "gameover_restart");
    StepFrames(1);
    EXPECT_EQ(hint.text, "click or press Space to turn the arrow");
    EXPECT_EQ(restart.text, "CLICK TO RESTART");
    for (const LanguageOption& language : Localization::Instance().languages) {
        Localization::Instance().SetLanguage(language.code);
        for (const char* tag : {"home_hint", "gameover_restart", "help_tap"})
            EXPECT_EQ(Localization::Instance().TextFor(tag),
                      Localization::Instance().TextFor(std::string(tag) + "_pointer"))
                << language.code << " " << tag;
        EXPECT_NE(Localization::Instance().TextFor("home_hint"), "") << language.code;
    }
}

TEST_F(LocalizationTest, BlankTagsLeaveTheLabelAndUnknownTagsEmptyIt) {
    Text& blank = Label("Blank", "  ", "mine");
    Text& unknown = Label("Unknown", "no_such_tag", "mine");
    StepFrames(1);
    Localization::Instance().SetLanguage("DE");
    EXPECT_EQ(blank.text, "mine");
    // A tag of spaces counts as no tag and leaves the text alone, while an unknown tag is looked
    // up and gives an empty string.
    EXPECT_EQ(unknown.text, "");
}

TEST_F(LocalizationTest, TheFirstStringOfATagAnywhereBelowTheRootWins) {
    TempDir tmp;
    std::filesystem::create_directories(tmp / "strings");
    // The nested "a" comes first in document order and wins over the later one at the top level.
    // "A" is a different tag because case matters, and "b" has no text attribute, so it gives an
    // empty string.
    WriteFile(tmp / "strings" / "strings-en.xml",
              "<Resources><group><string name=\"a\" text=\"nested first\"/></group>"
              "<string name=\"a\" text=\"second\"/><string name=\"A\" text=\"upper\"/>"
              "<string name=\"b\"/></Resources>");
    // The override must come before Instance(), which would otherwise load the real English file.
    Resources::SetSearchRootsOverride(std::vector<std::filesystem::path>{tmp.path()});
    Localization& l = Localization::Instance();
    EXPECT_EQ(l.TextFor("a"), "nested first");
    EXPECT_EQ(l.TextFor("A"), "upper");
    EXPECT_EQ(l.TextFor("b"), "");
    EXPECT_EQ(l.TextFor("a "), "");
}

TEST_F(LocalizationTest, ReplacementsApplyPairByPairAndSkipEmptyPlaceholders) {
    // The pairs run in order, each on the result of the one before: first "25 and 25", then
    // nothing for the empty placeholder, then "twenty-five and twenty-five". An empty placeholder
    // would match everywhere, so it has to be skipped.
    const TagReplacement pairs[] = {{"{gems}", "25"}, {"", "x"}, {"25", "twenty-five"}};
    EXPECT_EQ(LocalizedLabels::Replace("{gems} and {gems}", pairs), "twenty-five and twenty-five");
    // A value holding its own placeholder is put in once, not looked at again.
    const TagReplacement echo[] = {{"{x}", "{x}{x}"}};
    EXPECT_EQ(LocalizedLabels::Replace("a{x}b{x}", echo), "a{x}{x}b{x}{x}");
    Text& label = Label("Toast", "");
    LocalizedLabels::SetTextForTag(label, "toast_gems_added", std::vector<TagReplacement>{{"{gems}", "25"}});
    EXPECT_EQ(label.text, "25 Gems are added Successfully");
    LocalizedLabels::SetTag(label, "home_play");
    EXPECT_EQ(label.text, "PLAY");
    EXPECT_EQ(label.gameObject().GetComponent<LocalizedText>()->tag, "home_play");
}

TEST_F(LocalizationTest, ALabelPutsItsValuesInAgainAtEveryChangeOfLanguage) {
    // On a popup that has never been shown yet, it has its text all the same.
    GameObject& popup = GameObject::Create("Popup");
    popup.SetActive(false);
    GameObject& o = GameObject::Create("Day", &popup.transform());
    Text& day = o.AddComponent<Text>();
    o.AddComponent<LocalizedText>();
    LocalizedLabels::SetTag(day, "daily_day", std::vector<TagReplacement>{{"{day}", "3"}});
    EXPECT_EQ(day.text, "DAY 3");
    popup.SetActive(true);
    Localization::Instance().SetLanguage("DE");
    EXPECT_EQ(day.text, "TAG 3");

    // A label without a LocalizedText gets the tag's text once; English when no file has the tag.
    Text& plain = GameObject::Create("Plain").AddComponent<Text>();
    const TagReplacement gems{"{gems}", "5"};
    LocalizedLabels::ShowTag(plain, "gems_amount", "+ {gems} Gems", std::span(&gems, 1));
    EXPECT_EQ(plain.text, "+ 5"); // the German slot leaves the word to its gem picture
    LocalizedLabels::ShowTag(plain, "no_such_tag", "+ {gems} Gems", std::span(&gems, 1));
    EXPECT_EQ(plain.text, "+ 5 Gems");
    LocalizedLabels::ShowTag(day, "gems_amount", "+ {gems} Gems", std::span(&gems, 1));
    Localization::Instance().SetLanguage("EN");
    EXPECT_EQ(day.text, "+ 5 Gems");
}

TEST_F(LocalizationTest, TheLanguageControlCyclesThroughEveryLanguage) {
    Localization& l = Localization::Instance();
    std::set<std::string> seen;
    for (size_t i = 0; i < l.languages.size(); ++i) {
        seen.insert(l.CurrentLanguage());
        // Each step uses a new switch, so the position in the cycle has to come from the current
        // language and not from the component.
        GameObject::Create("Switch").AddComponent<LanguageSwitch>().Next();
    }
    // As many different codes as steps, with EN again at the end, means that no language is
    // skipped or visited twice.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(l.CurrentLanguage(), "EN");
    l.SetLanguage("xx");
    EXPECT_EQ(LanguageSwitch::NextLanguage(), "EN");
}

// The string files themselves: every language has every English tag, with its placeholders, and
// English carries the system's own texts exactly.
TEST_F(LocalizationTest, EveryLanguageFileCoversEveryTagOfEnglish) {
    // Reads the file directly instead of through Localization, whose fallback to English would
    // hide a missing file. A missing file is parsed as an empty string, which also fails. emplace
    // keeps the first text of a repeated tag.
    const auto load = [](const std::string& code) {
        std::map<std::string, std::string> texts;
        const auto text = Resources::LoadText("strings/strings-" + code + ".xml");
        EXPECT_TRUE(text.has_value()) << code;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(text ? text->c_str() : "")) << code;
        for (pugi::xml_node s : doc.child("Resources").children("string"))
            texts.emplace(s.attribute("name").value(), s.attribute("text").value());
        return texts;
    };
    // Returns a set, so a translation may change the order of the placeholders or repeat one, but
    // may not drop or add any.
    const auto placeholders = [](const std::string& s) {
        std::set<std::string> out;
        const std::regex p("\\{[a-z]+\\}");
        for (auto it = std::sregex_iterator(s.begin(), s.end(), p); it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    };
    const auto english = load("en");
    ASSERT_GT(english.size(), 50u);
    for (const LanguageOption& lang : Localization::DefaultLanguages()) {
        std::string code = lang.code;
        // tolower is undefined for negative values, hence the cast to unsigned char.
        for (char& c : code)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto texts = load(code);
        EXPECT_EQ(texts.at("language_name"), lang.name) << code;
        for (const auto& [tag, text] : english) {
            const auto it = texts.find(tag);
            // This has to stop the test, because the next lines dereference the iterator.
            ASSERT_NE(it, texts.end()) << code << " lacks " << tag;
            EXPECT_FALSE(it->second.empty()) << code << " " << tag;
            EXPECT_EQ(placeholders(it->second), placeholders(text)) << code << " " << tag;
        }
        // All English tags were found above, so an equal size means that this language has no
        // extra ones.
        EXPECT_EQ(texts.size(), english.size()) << code;
    }
    for (const auto& [tag, text] : std::map<std::string, std::string>{
             {"sound_on", "Sound On"},
             {"sound_off", "Sound Off"},
             {"theme_select", "Select"},
             {"theme_selected", "Selected"},
             {"gems_amount", "+ {gems} Gems"},
             {"games_sign_in", "Sign In"},
             {"games_sign_out", "Sign Out"},
             {"toast_gems_added", "{gems} Gems are added Successfully"},
             {"toast_video_reward", "Reward Video Success, {gems} Gems are added Successfully"},
             {"toast_rate_reward", "{gems} Gems are Successfully Added"},
             {"toast_promo_used", "PromoCode Used Already"},
             {"toast_promo_wrong", "PromoCode Entered Incorrect"}})
        EXPECT_EQ(english.at(tag), text) << tag;
}

TEST_F(LocalizationTest, ALanguageForOneRunIsNotStored) {
    // Set before the first Instance() call, it wins over the stored DE without overwriting it.
    Localization::runLanguage = "KO";
    Prefs::SetString(Localization::kLanguageKey, "DE");
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "KO");
    EXPECT_EQ(Localization::Instance().TextFor("home_play"), "플레이");
    EXPECT_EQ(Prefs::GetString(Localization::kLanguageKey), "DE");
}
} // namespace
