#include "popups/EraseProgressPopup.h"

#include <string>
#include <string_view>

#include "platform/app/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "popups/PopupsHub.h"
#include "screens/GameOverScreen.h"
#include "screens/UiKit.h"
#include "services/EngagementKeys.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kWarning = 0xF071;
constexpr Color kDanger = Rgb(214, 52, 70);

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/EraseProgress_Popup/Card/Title", "erase_title"},
    {"Popups/EraseProgress_Popup/Card/Text", "erase_text"},
    {"Popups/EraseProgress_Popup/Card/EraseProgress_Yes/label", "erase_yes"},
    {"Popups/EraseProgress_Popup/Card/EraseProgress_No/label", "erase_no"},
};

// The player's choices, which outlive an erase: the settings, the sound switch, the language and
// the window's size and mode.
bool IsSetting(std::string_view key) {
    for (const char* kept :
         {PlayerSettings::kMusicVolumeKey, PlayerSettings::kEffectsVolumeKey, PlayerSettings::kVsyncKey,
          PlayerSettings::kReducedMotionKey, PlayerSettings::kVibrationKey, PlayerSettings::kTextSizeKey,
          PlayerSettings::kHighContrastKey, EngagementKeys::kLanguage.name, "SoundBtn"})
        if (key == kept) return true;
    return key.starts_with("window.");
}
} // namespace

EraseProgressPopup& EraseProgressPopup::Build(Transform& layer) {
    Popup p = MakePopup("EraseProgress_Popup", layer, {860, 1100});
    Badge(p.card, -170, kWarning, kDanger);
    CardTitle(p.card, -360, "ERASE PROGRESS?", 76);
    CardText(p.card, -570,
             "Your best score, your gems, the themes you bought and your daily bonus days are lost for good. "
             "Your settings stay.",
             40, 240);
    PillButton("EraseProgress_Yes", p.card.transform(), {0, -250}, {600, 120}, "ERASE", kDanger, kWhite,
               PopupsHub::ButtonAction("EraseProgress_Yes"));
    PillButton("EraseProgress_No", p.card.transform(), {0, -410}, {600, 120}, "KEEP MY PROGRESS", kQuietFace,
               kInk, PopupsHub::ButtonAction("EraseProgress_No"));
    EraseProgressPopup& popup = p.root.AddComponent<EraseProgressPopup>();
    popup.view = &p.root;
    return popup;
}

void EraseProgressPopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["EraseProgress_No"] = [this] { Hide(); };
    table["EraseProgress_Yes"] = [this] {
        Hide();
        EraseAllProgress();
    };
}

std::span<const HomePopup::TextTag> EraseProgressPopup::TextTags() const {
    return kTexts;
}

void EraseProgressPopup::EraseAllProgress() {
    int erased = 0;
    {
        Prefs::Batch batch; // all or nothing
        for (const std::string& key : Prefs::Keys())
            if (!IsSetting(key)) {
                Prefs::DeleteKey(key);
                ++erased;
            }
    }
    Log::Info("Progress erased: " + std::to_string(erased) + " records; the settings stay");
    // A first start's home screen (the welcome bonus and the help come again), also from a pause.
    Time::SetTimeScale(1.0f);
    GameOverScreen::RebuildHome();
}

// The main control is the safe answer: a key tap keeps everything.
HomePopup::KeyControls EraseProgressPopup::Keys() const {
    return {{"EraseProgress_No"}, {"EraseProgress_No"}};
}
