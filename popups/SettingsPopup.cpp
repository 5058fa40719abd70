#include "popups/SettingsPopup.h"

#include <iterator>
#include <string>

#include "platform/app/Host.h"
#include "platform/app/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Rumble.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "popups/EraseProgressPopup.h"
#include "popups/PopupsHub.h"
#include "screens/UiKit.h"
#include "services/LanguageSwitch.h"
#include "services/Localization.h"
#include "services/LocalizedLabels.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kGear = 0xF013, kMinus = 0xF068, kPlus = 0xF067;
// The card with all nine rows; without the vsync row (the browser) it is one row shorter.
constexpr Vector2 kCardSize{960, 1720};
constexpr float kFirstRow = -250.0f, kRowStep = 122.0f;
constexpr float kLabelX = -190.0f, kLabelWidth = 520.0f;
constexpr float kValueX = 285.0f;
constexpr Color kSwitchFace = Rgb(238, 232, 244);

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/Settings_Popup/Card/Title", "settings_title"},
    {"Popups/Settings_Popup/Card/Music/Name", "settings_music"},
    {"Popups/Settings_Popup/Card/Effects/Name", "settings_effects"},
    {"Popups/Settings_Popup/Card/Fullscreen/Name", "settings_fullscreen"},
    {"Popups/Settings_Popup/Card/Language/Name", "settings_language"},
    {"Popups/Settings_Popup/Card/Language/Settings_Language/label", "language_name"},
    {"Popups/Settings_Popup/Card/Motion/Name", "settings_motion"},
    {"Popups/Settings_Popup/Card/Vibration/Name", "settings_vibration"},
    {"Popups/Settings_Popup/Card/TextSize/Name", "settings_text_size"},
    {"Popups/Settings_Popup/Card/Contrast/Name", "settings_contrast"},
    {"Popups/Settings_Popup/Card/Settings_Erase/label", "settings_erase"},
    {"Popups/Settings_Popup/Card/Settings_Done/label", "settings_done"},
};

// Whether the window's mode is the player's (the desktop); the browser's page paces its own frames.
bool DesktopWindow() {
    return Host::KeepsWindowSize();
}

bool CanVibrate() {
    return Rumble::HasVibrator() || Host::CanVibrate();
}

// A row of the card: its name on the left, at row index `row`.
GameObject& Row(GameObject& card, const char* name, int row) {
    GameObject& r =
        Rect(name, card.transform(), kTop, {0, kFirstRow - kRowStep * static_cast<float>(row)}, {900, 110});
    Text& t = AddText(Rect("Name", r.transform(), kCentre, {kLabelX, 0}, {kLabelWidth, 100}), name, 44, kInk);
    t.alignment = TextAnchor::MiddleLeft;
    t.wrap = false;
    return r;
}

// A pill on the row's right that shows the value and changes it; returns the value's label.
Text& ValuePill(GameObject& row, const char* buttonName) {
    GameObject& pill = PillButton(buttonName, row.transform(), {kValueX, 0}, {300, 100}, "", kSwitchFace,
                                  kInk, PopupsHub::ButtonAction(buttonName));
    Text& value = PillLabel(pill);
    value.fontSize = 40;
    return Localized(value, "settings_on");
}

// Minus, the percentage, plus.
Text& VolumeStepper(GameObject& row, const char* downName, const char* upName) {
    GameObject& down = RoundButton(downName, row.transform(), kCentre, {140, 0}, 100, kMinus, kSwitchFace,
                                   kInk, PopupsHub::ButtonAction(downName));
    // The minus is a flat bar: drawn at its own proportions, not stretched to the icon's square.
    down.transform().GetChild(0)->gameObject().GetComponent<Image>()->preserveAspect = true;
    RoundButton(upName, row.transform(), kCentre, {410, 0}, 100, kPlus, kSwitchFace, kInk,
                PopupsHub::ButtonAction(upName));
    Text& value = AddText(Rect("Value", row.transform(), kCentre, {275, 0}, {160, 100}), "100%", 42, kInk);
    value.wrap = false;
    return Localized(value, "settings_percent", {{"{value}", "100"}});
}

void ShowSwitch(Text* label, bool on) {
    if (label) LocalizedLabels::ShowTag(*label, on ? "settings_on" : "settings_off", on ? "ON" : "OFF");
}

void ShowPercent(Text* label, int percent) {
    if (!label) return;
    const TagReplacement value[] = {{"{value}", std::to_string(percent)}};
    LocalizedLabels::ShowTag(*label, "settings_percent", std::to_string(percent) + "%", value);
}
} // namespace

SettingsPopup& SettingsPopup::Build(Transform& layer) {
    const Vector2 cardSize{kCardSize.x, kCardSize.y - (DesktopWindow() ? 0.0f : kRowStep)};
    Popup p = MakePopup("Settings_Popup", layer, cardSize);
    Text& title = CardTitle(p.card, -110, "SETTINGS", 80);
    title.gameObject().GetComponent<RectTransform>()->sizeDelta.x = 600; // clear of the close control
    CloseButton("Settings_Close", p.card, PopupsHub::ButtonAction("Settings_Close"));
    SettingsPopup& popup = p.root.AddComponent<SettingsPopup>();
    popup.view = &p.root;
    Values& v = popup.values_;

    int row = 0;
    v.music = &VolumeStepper(Row(p.card, "Music", row++), "Settings_MusicDown", "Settings_MusicUp");
    v.effects = &VolumeStepper(Row(p.card, "Effects", row++), "Settings_EffectsDown", "Settings_EffectsUp");
    v.fullscreen = &ValuePill(Row(p.card, "Fullscreen", row++), "Settings_Fullscreen");
    if (DesktopWindow()) v.vsync = &ValuePill(Row(p.card, "Vsync", row++), "Settings_Vsync");
    GameObject& language = Row(p.card, "Language", row++);
    Text& languageName =
        PillLabel(PillButton("Settings_Language", language.transform(), {kValueX, 0}, {300, 100}, "English",
                             kSwitchFace, kInk, PopupsHub::ButtonAction("Settings_Language")));
    languageName.fontSize = 40;
    languageName.wrap = false;
    v.motion = &ValuePill(Row(p.card, "Motion", row++), "Settings_Motion");
    v.vibration = &ValuePill(Row(p.card, "Vibration", row++), "Settings_Vibration");
    v.textSize = &ValuePill(Row(p.card, "TextSize", row++), "Settings_TextSize");
    v.contrast = &ValuePill(Row(p.card, "Contrast", row++), "Settings_Contrast");

    const float below = kFirstRow - kRowStep * static_cast<float>(row);
    PillButton("Settings_Erase", p.card.transform(), {0, cardSize.y * 0.5f + below - 40}, {680, 110},
               "ERASE PROGRESS", kQuietFace, Rgb(200, 40, 60), PopupsHub::ButtonAction("Settings_Erase"));
    PillButton("Settings_Done", p.card.transform(), {0, -cardSize.y * 0.5f + 120}, {560, 130}, "DONE",
               kAccent, kWhite, PopupsHub::ButtonAction("Settings_Done"));

    popup.tags_.assign(std::begin(kTexts), std::end(kTexts));
    if (v.vsync) popup.tags_.push_back({"Popups/Settings_Popup/Card/Vsync/Name", "settings_vsync"});
    popup.Refresh();
    return popup;
}

void SettingsPopup::BuildMenuEntry(Transform& menu) {
    MenuButton(menu, "Settings_Open", kRight, {-125, -740}, kGear, "SETTINGS",
               PopupsHub::ButtonAction("Settings_Open"));
}

// Connected only while on screen: a popup never opened may be destroyed without its OnDestroy.
void SettingsPopup::OnEnable() {
    settingsChanged_ = PlayerSettings::onChanged.Connect([this] { Refresh(); });
    Refresh();
}

void SettingsPopup::OnDisable() {
    PlayerSettings::onChanged.Disconnect(settingsChanged_);
    settingsChanged_ = 0;
}

void SettingsPopup::OnDestroy() {
    OnDisable();
}

void SettingsPopup::Open() {
    Refresh();
    Show();
}

void SettingsPopup::Close() {
    if (erase) erase->Hide();
    Hide();
}

void SettingsPopup::Update() {
    if (Window::IsFullscreen() != shownFullscreen_) Refresh();
}

void SettingsPopup::Refresh() {
    shownFullscreen_ = Window::IsFullscreen();
    ShowPercent(values_.music, PlayerSettings::musicVolume());
    ShowPercent(values_.effects, PlayerSettings::effectsVolume());
    ShowSwitch(values_.fullscreen, shownFullscreen_);
    ShowSwitch(values_.vsync, PlayerSettings::vsync());
    ShowSwitch(values_.motion, PlayerSettings::reducedMotion());
    if (values_.vibration) {
        if (CanVibrate())
            ShowSwitch(values_.vibration, PlayerSettings::vibration());
        else
            LocalizedLabels::ShowTag(*values_.vibration, "settings_unavailable", "NONE HERE");
    }
    if (values_.textSize)
        LocalizedLabels::ShowTag(*values_.textSize,
                                 PlayerSettings::largeText() ? "settings_text_large" : "settings_text_normal",
                                 PlayerSettings::largeText() ? "LARGE" : "NORMAL");
    ShowSwitch(values_.contrast, PlayerSettings::highContrast());
}

void SettingsPopup::AddButtons(ButtonTable& table, PopupsHub&) {
    using S = PlayerSettings;
    table["Settings_Open"] = [this] { Open(); };
    table["Settings_Close"] = [this] { Close(); };
    table["Settings_Done"] = [this] { Close(); };
    table["Settings_MusicDown"] = [] { S::SetMusicVolume(S::musicVolume() - S::kVolumeStep); };
    table["Settings_MusicUp"] = [] { S::SetMusicVolume(S::musicVolume() + S::kVolumeStep); };
    table["Settings_EffectsDown"] = [] { S::SetEffectsVolume(S::effectsVolume() - S::kVolumeStep); };
    table["Settings_EffectsUp"] = [] { S::SetEffectsVolume(S::effectsVolume() + S::kVolumeStep); };
    table["Settings_Fullscreen"] = [this] {
        Window::ToggleFullscreen(); // the same as F11; the window remembers its mode
        Refresh();
    };
    table["Settings_Vsync"] = [] {
        S::SetVsync(!S::vsync());
        Window::SetVsync(S::vsync());
    };
    table["Settings_Language"] = [] { Localization::Instance().SetLanguage(LanguageSwitch::NextLanguage()); };
    table["Settings_Motion"] = [] { S::SetReducedMotion(!S::reducedMotion()); };
    table["Settings_Vibration"] = [] {
        if (!CanVibrate()) return;
        S::SetVibration(!S::vibration());
        if (S::vibration()) Rumble::Vibrate(120); // a taste of it
    };
    table["Settings_TextSize"] = [] { S::SetLargeText(!S::largeText()); };
    table["Settings_Contrast"] = [] { S::SetHighContrast(!S::highContrast()); };
    table["Settings_Erase"] = [this] {
        if (erase) erase->Show();
    };
}

std::span<const HomePopup::TextTag> SettingsPopup::TextTags() const {
    return tags_;
}

HomePopup::KeyControls SettingsPopup::Keys() const {
    return {{"Settings_Done"}, {"Settings_Close"}};
}
