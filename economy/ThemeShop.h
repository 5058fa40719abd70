#pragma once
#include <string>

// The themes' ownership and prices: nine themes, theme 0 owned from the start and each other one
// bought once with gems at its price; the selected theme is stored.
struct ThemeShop {
    static constexpr int kThemeCount = 9;
    static constexpr const char* kSelectedKey = "SelectedthemePref";
    static constexpr const char* kAttemptKey = "cur_Unlock";
    // Never written: its value, or kInitialOwnership when absent or not kThemeCount flags of 0
    // and 1, names the key of the ownership.
    static constexpr const char* kOwnershipKeyNameKey = "_sUnlockedThemesA";
    // One character a theme, '1' where owned: theme 0 from the start.
    static constexpr const char* kInitialOwnership = "100000000";

    // Gems, by theme number (0-8); 0 for a number that names no theme.
    static int Price(int theme);
    // The gems the wallet lacks for that theme's price (0 when it holds enough; the whole price
    // without a wallet).
    static int GemsMissing(int theme);

    // The ownership record and what it says.
    static std::string OwnershipKey();
    static std::string Ownership();
    static bool Owns(int theme);
    // Writes the initial record on a fresh install.
    static void CreateOwnership();

    // Records the attempt on themeId (the theme number + 1, 1-9) and buys that theme when the
    // wallet holds its price. Returns the attempt as stored.
    static int Buy(int themeId);
    // Makes an owned theme number (0-8) the one in force and stores it; false (logged) for a
    // number that names no theme.
    static bool Select(int theme);
    // The stored selection, put in force (at the scene's start).
    static void LoadSelection();
};
