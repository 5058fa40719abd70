#include "app/scenes/GameTexts.h"

#include "effects/ButtonPress.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiKit.h"
#include "services/LanguageSwitch.h"
#include "services/LocalizedText.h"

namespace {
// Labels by their path below the UI root, and the tag of each one's text.
struct LabelTag {
    const char* path;
    const char* tag;
};
constexpr LabelTag kLabels[] = {
    {"HomeScreen/Hint", "home_hint"},
    {"HomeScreen/Play_Click", "home_play"},
    {"RevivePopUp/Card/Title", "revive_title"},
    {"RevivePopUp/Card/Offer", "revive_offer"},
    {"RevivePopUp/Card/BtnAct_CallRewardVideo/label", "revive_watch"},
    {"RevivePopUp/Card/Revive_Out/label", "revive_decline"},
    {"CountingObj/GetReady", "countdown_ready"},
    {"GameOverScreen/GameOverTitle", "gameover_title"},
    {"GameOverScreen/ScoreCaption", "gameover_score"},
    {"GameOverScreen/BestCaption", "gameover_best"},
    {"GameOverScreen/MidleTryAgain", "gameover_restart"},
    {"PauseScreen/Paused", "pause_title"},
    {"PauseScreen/Resume", "pause_resume"},
    {"PauseScreen/GoHomeLabel", "pause_home"},
    {"PauseScreen/RestartLabel", "pause_restart"},
    {"PauseScreen/SoundLabel", "pause_sound"},
    {"PauseScreen/Settings_OpenLabel", "settings_button"},
    {"QuitPopUp/Card/Title", "quit_title"},
    {"QuitPopUp/Card/QuitYes/label", "quit_yes"},
    {"QuitPopUp/Card/QuitNo/label", "quit_no"},
    {"RatePopUp/Card/Title", "rate_title"},
    {"SharePopUp/Card/Title", "share_popup_title"},
};

// A pill below the play control that names the language in its own script.
void BuildLanguageControl(GameObject& home) {
    GameObject& o = GameObject::Create("Language", &home.transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};
    rt.anchoredPosition = {0.0f, 90.0f};
    rt.sizeDelta = {420.0f, 96.0f};
    Image& face = o.AddComponent<Image>();
    face.sprite = Sprite::RoundedRect(48.0f);
    face.color = UiKit::kGlass;
    face.raycastTarget = true;
    LanguageSwitch& language = o.AddComponent<LanguageSwitch>();
    o.AddComponent<ButtonPress>().onClick.push_back([&language] { language.Next(); });

    GameObject& globe = GameObject::Create("icon", &o.transform());
    RectTransform& grt = globe.AddComponent<RectTransform>();
    grt.anchoredPosition = {-160.0f, 0.0f};
    grt.sizeDelta = {50.0f, 50.0f};
    Image& icon = globe.AddComponent<Image>();
    icon.sprite = Sprite::Icon(0xF0AC); // globe
    icon.raycastTarget = false;

    GameObject& name = GameObject::Create("label", &o.transform());
    RectTransform& nrt = name.AddComponent<RectTransform>();
    nrt.anchoredPosition = {25.0f, 0.0f};
    nrt.sizeDelta = {320.0f, 90.0f};
    Text& text = name.AddComponent<Text>();
    text.font = FontFace::Bold;
    text.fontSize = 44.0f;
    text.raycastTarget = false;
    text.wrap = false;
    UiKit::Localized(text, "language_name");
}
} // namespace

void AttachGameTexts(GameObject& uiRoot) {
    for (const LabelTag& l : kLabels) {
        // Where the game cannot quit (a page in the browser) it has no quit question.
        if (!Application::canQuit() && std::string_view(l.path).starts_with("QuitPopUp/")) continue;
        Transform* at = uiRoot.transform().Find(l.path);
        Text* t = at ? at->gameObject().GetComponent<Text>() : nullptr;
        if (!t) {
            Log::Warning(std::string("No label at UiRoot/") + l.path + " for the text \"" + l.tag + "\"");
            continue;
        }
        UiKit::Localized(*t, l.tag);
    }
    if (Transform* home = uiRoot.transform().Find("HomeScreen")) BuildLanguageControl(home->gameObject());
}
