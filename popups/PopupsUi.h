#pragma once

class GemWallet;
class GameObject;
class PopupsHub;
class Transform;
class UiRoot;

// Builds the home screen's popups layer over every screen: the welcome, double-bonus, help, daily
// bonus, social-follow, theme, best-score, rate and share popups with the hub that runs them, the
// menu on the home screen, and the buttons of the UI root's rate and share prompts.
void BuildPopupsUi(Transform& root, UiRoot& canvas, GemWallet& wallet);

// Parts of the layer, each in a file of its own.
namespace PopupsUi {
// The home screen's menu (themes, social, rate, share, the promo code); returns its root.
// The promo code's field goes on the card of promoCodePopup.
GameObject& BuildMenu(Transform& homeScreen, GameObject& promoCodePopup);
// The theme panel: a sheet of nine theme tiles that slides up over the road.
GameObject& BuildThemePanel(Transform& layer, GameObject& panelOwner, GemWallet& wallet);
// The seven-slot daily bonus popup and its panel behaviour on panelOwner.
GameObject& BuildDailyBonus(Transform& layer, GameObject& panelOwner);
} // namespace PopupsUi
