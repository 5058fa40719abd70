#include "popups/EngagementUi.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "popups/AdButtons.h"
#include "popups/UpdatePrompt.h"
#include "promotion/MoreGamesStrip.h"
#include "promotion/ScoreShare.h"
#include "screens/HomeScreen.h"
#include "screens/UiKit.h"
#include "screens/UiRoot.h"
#include "services/SignInLabel.h"

namespace {
using namespace UiKit;

constexpr char32_t kListOl = 0xF0CB, kMedal = 0xF091, kUser = 0xF007, kGamepad = 0xF11B;

void BuildGamesButtons(Transform& menu) {
    Localized(MenuButton(menu, "BtnAct_LB", kRight, {-125, -220}, kListOl, "LEADERBOARD",
                         [] { AdButtons::Leaderboard(); }),
              "leaderboard");
    Localized(MenuButton(menu, "BtnAct_Ach", kRight, {-125, -480}, kMedal, "ACHIEVEMENTS",
                         [] { AdButtons::Achievements(); }),
              "achievements");
    // The account control sits at the top, beside the sound switch: "Sign In" or "Sign Out".
    GameObject& signIn = Control("BtnAct_SignIn", menu, kTopRight, {-370, -120}, {300, 110},
                                 Sprite::RoundedRect(55), kGlass, [] { AdButtons::SignIn(); });
    Image& user = Icon(signIn, kUser, 50, kWhite);
    user.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-100, 0};
    Text& label = AddText(Rect("BtnAct_SignInCaption", signIn.transform(), kCentre, {34, 0}, {200, 90}),
                          "Sign In", 40, kWhite);
    label.bestFit = true;
    label.minFontSize = 20;
    label.wrap = false;
    label.gameObject().AddComponent<SignInLabel>().label = &label;
}

// Three tiles above the play control, between the menu's columns: a picture and a name each on a
// dark glass card (the road behind is light), hidden until filled.
void BuildStrip(Transform& home) {
    GameObject& strip = Rect("MiniMoreGames", home, kBottom, {0, 700}, {620, 250});
    MoreGamesStrip& handler = strip.AddComponent<MoreGamesStrip>();
    for (int i = 0; i < 3; ++i) {
        GameObject& tile = Control("MiniMoreGame" + std::to_string(i), strip.transform(), kCentre,
                                   {static_cast<float>(i - 1) * 200.0f, 0}, {184, 236},
                                   Sprite::RoundedRect(30), {0.12f, 0.06f, 0.18f, 0.38f}, [i] {
                                       if (MoreGamesStrip* s = MoreGamesStrip::Current())
                                           s->CallMiniMoreGame(i);
                                   });
        // The placeholder, until the picture is there: a glass square with a gamepad.
        GameObject& picture = Rect("Picture", tile.transform(), kTop, {0, -82}, {150, 150});
        AddImage(picture, Sprite::RoundedRect(26), kGlass);
        Icon(picture, kGamepad, 70, {1.0f, 1.0f, 1.0f, 0.8f});
        Text& name = Label("Name", tile.transform(), kBottom, {0, 34}, {176, 52}, "", 28, kWhite, true);
        name.wrap = false;
        name.bestFit = true;
        name.minFontSize = 16;
        tile.SetActive(false);
        handler.tiles.push_back(&tile);
    }
}

} // namespace

void BuildEngagementUi(Transform& uiRoot, UiRoot& canvas) {
    uiRoot.gameObject().AddComponent<AdButtons>();
    uiRoot.gameObject().AddComponent<ScoreShare>();
    if (HomeScreen* home = canvas.homeScreen) {
        Transform& h = home->gameObject().transform();
        if (Transform* menu = h.Find("Menu_Popup")) BuildGamesButtons(*menu);
        BuildStrip(h);
    }
    if (Transform* popups = uiRoot.Find("Popups")) UpdatePrompt::Build(*popups);
}
