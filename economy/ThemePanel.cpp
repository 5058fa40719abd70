#include "economy/ThemePanel.h"

#include <string>

#include "economy/GemWallet.h"
#include "economy/ThemeApplier.h"
#include "effects/PopupEntrance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Excerpt.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizedLabels.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(ThemePanel::ResetStatics);
    return true;
}();

template <class T> T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

std::string ThemePanel::OwnershipKey() {
    const std::string named = Prefs::GetString(kOwnershipKeyNameKey, kInitialOwnership);
    // A name is only ever a row of theme flags: anything else (an edited store naming the gems,
    // say) would let a purchase overwrite another record.
    const bool flags = named.size() == static_cast<size_t>(kThemeCount) &&
                       named.find_first_not_of("01") == std::string::npos;
    if (flags) return named;
    static std::string warned; // once per name, not at every look-up
    if (named != warned)
        Log::Warning("The themes' key name \"" + Excerpt(named) + "\" is not " + std::to_string(kThemeCount) +
                     " theme flags; the ownership is kept under \"" + kInitialOwnership + "\"");
    warned = named;
    return kInitialOwnership;
}

std::string ThemePanel::Ownership() {
    return Prefs::GetString(OwnershipKey(), kInitialOwnership);
}

// A record shorter than nine characters counts the missing themes as not owned: with "101", theme
// 2 is owned and theme 3 is not.
bool ThemePanel::Owns(int theme) {
    const std::string owned = Ownership();
    return theme >= 0 && theme < kThemeCount && theme < static_cast<int>(owned.size()) &&
           owned[static_cast<size_t>(theme)] == '1';
}

void ThemePanel::Awake() {
    (void)kRegistered;
    Instance = this;
    // Has to be loaded before Start, whose call to CheckCurrentThemes compares each theme with it.
    ThemeApplier::themeNumber = Prefs::GetInt(kSelectedKey, 0);
    // The callback looks at Instance when it runs and captures no pointer, so it does nothing once
    // the panel is gone.
    PopupEntrance::refreshThemes = [] {
        if (Instance) Instance->CheckCurrentThemes();
    };
}

void ThemePanel::OnDestroy() {
    // A panel that a newer one has replaced must leave the newer one's instance and callback
    // alone.
    if (Instance != this) return;
    Instance = nullptr;
    PopupEntrance::refreshThemes = {};
}

void ThemePanel::Start() {
    for (int i = 0; i < kThemeCount; ++i)
        if (Text* label = At(priceLabels, i)) label->text = std::to_string(prices[static_cast<size_t>(i)]);
    if (!Prefs::HasKey(OwnershipKey())) Prefs::SetString(OwnershipKey(), kInitialOwnership);
    attemptedThemeId = Prefs::GetInt(kAttemptKey, 0);
    Log::Info("Start:: " + std::to_string(attemptedThemeId));
    CheckCurrentThemes();
}

void ThemePanel::CheckCurrentThemes() {
    const std::string owned = Ownership();
    for (int i = 0; i < kThemeCount; ++i) {
        GameObject* select = At(selectButtons, i);
        const char c = i < static_cast<int>(owned.size()) ? owned[static_cast<size_t>(i)] : '0';
        if (c != '1') {
            Log::Info(std::string("Else----Locked") + c);
            Show(select, false);
            Show(At(buyButtons, i), true);
            continue;
        }
        Log::Info("----Unlocked" + std::to_string(attemptedThemeId));
        Show(select, true);
        Show(At(buyButtons, i), false);
        const bool selected = i == ThemeApplier::themeNumber;
        if (select) {
            if (Text* t = select->GetComponentInChildren<Text>(true))
                LocalizedLabels::ShowTag(*t, selected ? "theme_selected" : "theme_select",
                                         selected ? "Selected" : "Select");
            if (Image* img = select->GetComponent<Image>()) {
                const ButtonLook& look = selected ? selectedLook : ownedLook;
                img->sprite = look.sprite;
                img->color = look.color;
            }
        }
        if (selected) {
            Log::Info("GOT SELECTED THEME");
            // Reached only for an owned theme, so a stored selection that is not owned leaves the
            // look as it is. The applier may also be absent, in which case only the buttons
            // change.
            if (ThemeApplier* applier = ThemeApplier::Instance) applier->SetTheme();
        }
    }
}

void ThemePanel::CheckPurchaseTheme(int themeId) {
    Prefs::SetInt(kAttemptKey, themeId);
    attemptedThemeId = Prefs::GetInt(kAttemptKey, 0);
    const int theme = attemptedThemeId - 1;
    if (theme < 0 || theme >= kThemeCount) {
        Log::Warning("No theme has the id " + std::to_string(attemptedThemeId));
    } else {
        const int price = prices[static_cast<size_t>(theme)];
        GemWallet* wallet = GemWallet::Instance;
        if (wallet && wallet->totalGems >= price) {
            Log::Info("---- We can Buy");
            Prefs::Batch batch; // the price and the ownership
            wallet->DeductGems(price);
            std::string owned = Ownership();
            if (owned.size() < static_cast<size_t>(kThemeCount)) owned.resize(kThemeCount, '0');
            owned[static_cast<size_t>(theme)] = '1';
            Prefs::SetString(OwnershipKey(), owned);
            Log::Info("GetString:: " + owned);
        }
    }
    CheckCurrentThemes();
}

void ThemePanel::SelectTheme(int theme) {
    if (theme < 0 || theme >= kThemeCount) {
        Log::Warning("No theme has the number " + std::to_string(theme));
        return;
    }
    // Must be set before the refresh below, which picks the marked button and the look to apply
    // from this number.
    ThemeApplier::themeNumber = theme;
    Prefs::SetInt(kSelectedKey, theme);
    Log::Info("Theme::" + std::to_string(theme));
    CheckCurrentThemes();
}

void ThemePanel::ResetStatics() {
    Instance = nullptr;
}
