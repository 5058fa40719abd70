#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

class DailyBonusPanel;
class Graphic;
class Text;

// The hub of the home screen's popups. At every load of the game scene it runs the start
// sequence: the one-time welcome bonus, else the daily bonus, else the menu. It owns isDoneBonus,
// which keeps taps from steering until the bonus popups are out of the way, and the dispatcher
// that every popup button reports to by its button name.
class PopupsHub : public Behaviour {
  public:
    static inline PopupsHub* Instance = nullptr;
    static constexpr int kWelcomeGems = 10;

    GameObject* homeUi = nullptr; // hidden while the theme panel is open
    GameObject* welcomePopup = nullptr;
    GameObject* dailyBonusPopup = nullptr;
    GameObject* doubleBonusPopup = nullptr;
    GameObject* menuPopup = nullptr;
    GameObject* helpPopup = nullptr;
    GameObject* sharePopup = nullptr;
    GameObject* ratePopup = nullptr;
    GameObject* socialPopup = nullptr;
    GameObject* themePopup = nullptr;
    GameObject* bestScorePopup = nullptr;
    GameObject* promoCodePopup = nullptr;
    DailyBonusPanel* dailyBonus = nullptr; // switched on and off as a behaviour
    Graphic* tapText = nullptr;
    Text* bestScoreText = nullptr;

    // The welcome flag as loaded: "On" until the welcome bonus is claimed, then "Off".
    std::string welcomeFlag;
    // The preference key of the welcome flag.
    static constexpr const char* kDefaultWelcomeKey = "WelcomeBonus";
    std::string welcomeKey = kDefaultWelcomeKey;
    bool isDoneBonus = false;

    // Publishes the hub and switches the daily bonus off.
    void Awake() override;
    // The start sequence.
    void Start() override;
    void OnDestroy() override;

    // The dispatcher: the action of the named button, then the click sound (for any name).
    void OnBtnClick(const std::string& buttonName);
    void ClaimWelcomeBonus();
    // The rewarded video's doubling of the welcome bonus; pays only while its popup is up.
    void ClaimDoubleBonus();
    // 1: the rate popup, 0: the share popup; anything else does nothing.
    void CallRateSharePopUps(int which);
    void ShowShareScorePopup();
    // The daily bonus page is up with no bonus waiting: a tap on the home screen ends the start
    // sequence.
    bool DailyBonusPageIdle() const;

    // Scene-object names of the popups on screen, from the bottom one to the top one.
    std::vector<std::string> OpenPopups() const;

    static void ResetStatics();

  private:
    void SwitchOnDailyBonus();
    static void Show(GameObject* popup);
    static void Hide(GameObject* popup);
};
