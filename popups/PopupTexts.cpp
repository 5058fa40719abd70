#include "popups/PopupTexts.h"

#include <string>

#include "screens/UiKit.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace {
// Labels by their path below the UI root, and the tag of each one's text. The rate and share
// prompts' texts here are the built-in ones: the configuration's (which name the reward they pay)
// take their place when it has them.
struct LabelTag {
    const char* path;
    const char* tag;
};
constexpr LabelTag kLabels[] = {
    {"Popups/WelcomeBonus_Popup/Card/Title", "welcome_title"},
    {"Popups/WelcomeBonus_Popup/Card/Text", "welcome_text"},
    {"Popups/WelcomeBonus_Popup/Card/Btn_WellCome_Claim/label", "claim_button"},
    {"Popups/DoubleBonus_Popup/Card/Title", "double_title"},
    {"Popups/DoubleBonus_Popup/Card/Text", "double_text"},
    {"Popups/DoubleBonus_Popup/Card/Yes_Double_Claim/label", "watch_button"},
    {"Popups/DoubleBonus_Popup/Card/No_Double_Claim/label", "revive_decline"},
    {"Popups/Help_Popup/Card/Title", "help_title"},
    {"Popups/Help_Popup/Card/Step1/Text", "help_tap"},
    {"Popups/Help_Popup/Card/Step2/Text", "help_turn"},
    {"Popups/Help_Popup/Card/Step3/Text", "help_gems"},
    {"Popups/Help_Popup/Card/Help_Close/label", "got_it_button"},
    {"Popups/DailyBonus_Popup/Card/Title", "daily_title"},
    {"Popups/DailyBonus_Popup/Card/Text", "daily_text"},
    {"Popups/SocialMedia_Popup/Bg_Box/Title", "social_title"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_FBLike/BtnAct_FbLike/label", "like_button"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_InstaFollow/BtnAct_Insta/label", "follow_button"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_YouTubeSub/BtnAct_YouTube/label", "subscribe_button"},
    {"Popups/SocialMedia_Popup/Bg_Box/Btn_TwitterFollow/BtnAct_Twitter/label", "follow_button"},
    {"Popups/Rate_Popup/Card/Title", "rate_popup_title"},
    {"Popups/Rate_Popup/Card/Text", "rate_popup_text"},
    {"Popups/Rate_Popup/Card/Call_RateGame/label", "rate_button"},
    {"Popups/Rate_Popup/Card/RateClick/label", "more_games"},
    {"Popups/Share_Popup/Card/Title", "share_popup_title"},
    {"Popups/Share_Popup/Card/Text", "share_popup_text"},
    {"Popups/Share_Popup/Card/ShareClick/label", "share_button"},
    {"Popups/PromoCode_Popup/Card/Title", "promo_title"},
    {"Popups/PromoCode_Popup/Card/PromoInputFeild/Placeholder", "promo_hint"},
    {"Popups/PromoCode_Popup/Card/Check_PromocodeSubmit/label", "promo_redeem"},
    {"Popups/ThemeSelection_Popup/Sheet/Title", "themes_title"},
    {"Popups/BestScore_Popup/Card/Title", "share_title"},
    {"Popups/BestScore_Popup/Card/BestScore_ShareBtn/label", "share_button"},
    {"HomeScreen/Menu_Popup/Theme_OpenCaption", "themes_title"},
    {"HomeScreen/Menu_Popup/SocialPopup_OpenCaption", "follow_button"},
    {"HomeScreen/Menu_Popup/RatePopup_OpenCaption", "rate_button"},
    {"HomeScreen/Menu_Popup/SharePopup_OpenCaption", "share_button"},
    {"HomeScreen/Menu_Popup/PromoCode/PromoCode_OpenCaption", "promo_button"},
    {"RatePopUp/Card/Text", "rate_prompt_text"},
    {"RatePopUp/Card/BtnAct_Rate/label", "rate_button"},
    {"SharePopUp/Card/Text", "share_prompt_text"},
    {"SharePopUp/Card/BtnAct_Share/label", "share_button"},
};
} // namespace

void AttachPopupTexts(GameObject& uiRoot) {
    for (const LabelTag& l : kLabels) {
        Transform* at = uiRoot.transform().Find(l.path);
        Text* label = at ? at->gameObject().GetComponent<Text>() : nullptr;
        if (!label) {
            Log::Warning(std::string("No label at UiRoot/") + l.path + " for the text \"" + l.tag + "\"");
            continue;
        }
        UiKit::Localized(*label, l.tag);
    }
    // The claim control of every day slot.
    if (Transform* slots = uiRoot.transform().Find("Popups/DailyBonus_Popup/Card/Slots"))
        for (Transform* slot : slots->children())
            if (Transform* label = slot->Find("Claim/ClaimButtonClick/label"))
                if (Text* t = label->gameObject().GetComponent<Text>()) UiKit::Localized(*t, "claim_button");
}
