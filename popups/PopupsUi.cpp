#include "popups/PopupsUi.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "popups/BestScorePopup.h"
#include "popups/DailyBonusPanel.h"
#include "popups/DoubleBonusPopup.h"
#include "popups/EraseProgressPopup.h"
#include "popups/HelpPopup.h"
#include "popups/MenuPopup.h"
#include "popups/PopupTexts.h"
#include "popups/PopupsHub.h"
#include "popups/PromoCodePopup.h"
#include "popups/RatePopup.h"
#include "popups/RatePrompt.h"
#include "popups/SettingsPopup.h"
#include "popups/SharePopup.h"
#include "popups/SharePrompt.h"
#include "popups/SocialFollowPopup.h"
#include "popups/ThemePanel.h"
#include "popups/WelcomePopup.h"
#include "screens/HomeScreen.h"
#include "screens/UiKit.h"
#include "screens/UiRoot.h"

void BuildPopupsUi(Transform& root, UiRoot& canvas, GemWallet& wallet) {
    GameObject& layer = UiKit::FullScreen("Popups", root);
    PopupsHub& hub = layer.AddComponent<PopupsHub>();
    layer.AddComponent<ThemePanel>();
    RatePrompt& ratePrompt = layer.AddComponent<RatePrompt>();
    SharePrompt& sharePrompt = layer.AddComponent<SharePrompt>();
    Transform& t = layer.transform();

    // In the order the layer draws them.
    hub.dailyBonus = &DailyBonusPanel::Build(t, layer);
    hub.welcome = &WelcomePopup::Build(t);
    hub.doubleBonus = &DoubleBonusPopup::Build(t);
    hub.help = &HelpPopup::Build(t);
    hub.social = &SocialFollowPopup::Build(t);
    hub.rate = &RatePopup::Build(t);
    hub.share = &SharePopup::Build(t);
    hub.promoCode = &PromoCodePopup::Build(t);
    hub.themes = &ThemePanel::Build(t, layer, wallet);
    hub.bestScore = &BestScorePopup::Build(t);
    // Over every other popup, the pause screen included; its confirmation over it.
    hub.settings = &SettingsPopup::Build(t);
    hub.eraseProgress = &EraseProgressPopup::Build(t);
    hub.settings->erase = hub.eraseProgress;
    if (HomeScreen* home = canvas.homeScreen) {
        Transform& screen = home->gameObject().transform();
        hub.homeUi = &home->gameObject();
        hub.menu = &MenuPopup::Build(screen, *hub.promoCode);
        if (Transform* tap = screen.Find("Play_Click"))
            hub.tapText = tap->gameObject().GetComponent<Graphic>();
    }
    // The menu lies on the home screen, under every modal popup.
    if (hub.menu) hub.Add(*hub.menu);
    for (HomePopup* popup : std::initializer_list<HomePopup*>{
             hub.dailyBonus, hub.welcome, hub.doubleBonus, hub.help, hub.social, hub.rate, hub.share,
             hub.promoCode, hub.themes, hub.bestScore, hub.settings, hub.eraseProgress})
        hub.Add(*popup);

    ratePrompt.Fill(canvas);
    sharePrompt.Fill(canvas);
    AttachPopupTexts(root.gameObject(), hub);
}
