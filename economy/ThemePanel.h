#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

class Text;

// The theme panel: which of the nine themes the player owns, their prices, buying one with gems
// and selecting an owned one. Lives from the scene's start (its object is always on, the panel it
// fills may be hidden), so the stored theme is in force before the first run.
class ThemePanel : public Behaviour {
  public:
    static constexpr int kThemeCount = 9;
    static constexpr const char* kSelectedKey = "SelectedthemePref";
    static constexpr const char* kAttemptKey = "cur_Unlock";
    // Never written: its value, or kInitialOwnership when absent or not kThemeCount flags of 0
    // and 1, names the key of the ownership.
    static constexpr const char* kOwnershipKeyNameKey = "_sUnlockedThemesA";
    // One character a theme, '1' where owned: theme 0 from the start.
    static constexpr const char* kInitialOwnership = "100000000";

    static inline ThemePanel* Instance = nullptr;

    // A select button's picture: for the selected theme, and for the other owned ones.
    struct ButtonLook {
        Sprite sprite;
        Color color;
    };

    int attemptedThemeId = 0;              // 1-9 of the last purchase attempt
    std::array<int, kThemeCount> prices{}; // gems, by theme number
    std::vector<Text*> priceLabels;        // by theme number
    std::vector<GameObject*> buyButtons;   // by theme number
    // By theme number; each has a text among its children and an image of its own.
    std::vector<GameObject*> selectButtons;
    ButtonLook selectedLook, ownedLook;

    // Publishes the panel and loads the stored selection.
    void Awake() override;
    // Fills the prices, creates the ownership record on a fresh install and applies the theme.
    void Start() override;
    void OnDestroy() override;

    // themeId is the theme number + 1 (1-9). Bought only when the wallet holds the price.
    void CheckPurchaseTheme(int themeId);
    // Selects an owned theme number (0-8) and applies it.
    void SelectTheme(int theme);
    // Buttons from the ownership record; applies the selected theme when it is owned.
    void CheckCurrentThemes();

    // The ownership record and what it says.
    static std::string OwnershipKey();
    static std::string Ownership();
    static bool Owns(int theme);
    static void ResetStatics();
};
