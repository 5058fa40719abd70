#pragma once
#include <string>
#include <vector>

#include "economy/ThemeShop.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"
#include "popups/HomePopup.h"

class GemWallet;
class Text;
class Transform;

// The theme panel: a sheet of nine theme tiles that slides up over the road, each with its price
// and buy control or, once owned, its select control (ThemeShop holds the rules). Lives on the
// popups layer from the scene's start (that object is always on, the sheet may be hidden), so the
// stored theme is in force before the first run.
class ThemePanel : public HomePopup {
  public:
    static constexpr int kThemeCount = ThemeShop::kThemeCount;

    static ThemePanel* Current() { return current_; }
    // The sheet under layer for the panel already on panelOwner; its gem counter joins wallet's labels.
    static ThemePanel& Build(Transform& layer, GameObject& panelOwner, GemWallet& wallet);

    // A button's picture and the colour of its label and icon: the selected theme's (unlike any
    // control, it does nothing), the other owned ones', and a buy button's while the wallet does
    // or does not hold the price.
    struct ButtonLook {
        Sprite sprite;
        Color color;
        Color ink;
    };

    int attemptedThemeId = 0;            // 1-9 of the last purchase attempt
    std::vector<Text*> priceLabels;      // by theme number
    std::vector<GameObject*> buyButtons; // by theme number
    // By theme number; each has a text among its children and an image of its own.
    std::vector<GameObject*> selectButtons;
    ButtonLook selectedLook, ownedLook, affordableLook, unaffordableLook;

    // Publishes the panel and loads the stored selection.
    void Awake() override;
    // Fills the prices, creates the ownership record on a fresh install and applies the theme.
    void Start() override;
    void OnDestroy() override;

    // themeId is the theme number + 1 (1-9). Bought only when the wallet holds the price; else a
    // toast says how many gems are missing.
    void CheckPurchaseTheme(int themeId);
    // Selects an owned theme number (0-8) and applies it.
    void SelectTheme(int theme);
    // Buttons from the ownership record; applies the selected theme when it is owned.
    void CheckCurrentThemes();

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;

  private:
    static inline ThemePanel* current_ = nullptr;
};
