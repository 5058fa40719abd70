#pragma once
#include <functional>
#include <string>
#include <vector>

#include "popups/HomePopup.h"
#include "services/EngagementKeys.h"

class BestScorePopup;
class DailyBonusPanel;
class DoubleBonusPopup;
class EraseProgressPopup;
class Graphic;
class HelpPopup;
class MenuPopup;
class PromoCodePopup;
class RatePopup;
class SettingsPopup;
class SharePopup;
class SocialFollowPopup;
class ThemePanel;
class WelcomePopup;

// The hub of the home screen's popups. At every load of the game scene it runs the start
// sequence: the one-time welcome bonus, else the daily bonus, else the menu. It owns isDoneBonus,
// which keeps taps from steering until the bonus popups are out of the way, and the table that
// every popup button reports to by its button name.
class PopupsHub : public Behaviour {
  public:
    static constexpr int kWelcomeGems = 10;

    // The hub of this scene; none between scenes.
    static PopupsHub* Current() { return current_; }

    GameObject* homeUi = nullptr; // hidden while the theme panel is open
    WelcomePopup* welcome = nullptr;
    DoubleBonusPopup* doubleBonus = nullptr;
    HelpPopup* help = nullptr;
    DailyBonusPanel* dailyBonus = nullptr; // switched on and off as a behaviour
    MenuPopup* menu = nullptr;
    SocialFollowPopup* social = nullptr;
    RatePopup* rate = nullptr;
    SharePopup* share = nullptr;
    PromoCodePopup* promoCode = nullptr;
    ThemePanel* themes = nullptr;
    BestScorePopup* bestScore = nullptr;
    SettingsPopup* settings = nullptr;
    EraseProgressPopup* eraseProgress = nullptr;
    Graphic* tapText = nullptr;

    // The welcome flag as loaded: "On" until the welcome bonus is claimed, then "Off".
    std::string welcomeFlag;
    // The preference key of the welcome flag.
    static constexpr const char* kDefaultWelcomeKey = EngagementKeys::kWelcomeBonus.name;
    std::string welcomeKey = kDefaultWelcomeKey;
    bool isDoneBonus = false;

    // Publishes the hub, takes its own buttons and switches the daily bonus off.
    void Awake() override;
    // The start sequence.
    void Start() override;
    void OnDestroy() override;

    // Adds a popup: its buttons join the table, and it counts among OpenPopups in the order added
    // (the menu first, then the modal popups in the order the layer draws them).
    void Add(HomePopup& popup);
    // The action of the named button, then the click sound (for any name).
    void PressButton(const std::string& buttonName);
    // What a popup's button calls: the hub of the moment's PressButton.
    static std::function<void()> ButtonAction(const char* buttonName);

    void ClaimWelcomeBonus();
    // The rewarded video's doubling of the welcome bonus; pays only while its popup is up.
    void ClaimDoubleBonus();
    // The daily bonus page is up with no bonus waiting: a tap on the home screen ends the start
    // sequence.
    bool DailyBonusPageIdle() const;

    // Scene-object names of the popups on screen, from the bottom one to the top one.
    std::vector<std::string> OpenPopups() const;
    // Every popup added, in the order added.
    const std::vector<HomePopup*>& Popups() const { return popups_; }

  private:
    void SwitchOnDailyBonus();
    // The home screen's own controls: the caption and the tap that starts a run.
    void PressPlay();
    ButtonTable buttons_;
    std::vector<HomePopup*> popups_;
    static inline PopupsHub* current_ = nullptr;
};
