#include "popups/ThemePanel.h"

#include <string>

#include "economy/GemWallet.h"
#include "economy/ThemeApplier.h"
#include "economy/ThemeLooks.h"
#include "effects/PopupEntrance.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "popups/PopupsHub.h"
#include "screens/UiKit.h"
#include "services/LocalizedLabels.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kSparkle = 0xF005, kSnowflake = 0xF2DC, kBubble = 0xF10C;
constexpr Color kOwnedBlue = Rgb(88, 128, 226);
constexpr Color kSelectedFace = Rgb(222, 244, 230), kSelectedInk = Rgb(38, 128, 78);
constexpr Color kUnaffordableFace = Rgb(222, 216, 230), kUnaffordableInk = Rgb(128, 120, 146);
constexpr float kSheetHeight = 1420.0f;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/ThemeSelection_Popup/Sheet/Title", "themes_title"},
};

template <class T> T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The face, and the label and icon (its children's graphics), in that look.
void ShowLook(GameObject* button, const ThemePanel::ButtonLook& look) {
    if (!button) return;
    if (Image* img = button->GetComponent<Image>()) {
        img->sprite = look.sprite;
        img->color = look.color;
    }
    Transform& t = button->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Graphic* g = t.GetChild(i)->gameObject().GetComponent<Graphic>()) g->color = look.ink;
}

// A small picture of the theme: its sky, a stretch of its road with a block of each colour set,
// and three marks of its ambient effect.
void Swatch(GameObject& tile, int theme) {
    const ThemeLooks::ThemeLook& look = ThemeLooks::kThemes[static_cast<size_t>(theme)];
    GameObject& sky = Rect("Swatch", tile.transform(), kTop, {0, -110}, {284, 206});
    AddImage(sky, Sprite::RoundedRect(34), look.skyMiddle);
    GameObject& band = Rect("Glow", sky.transform(), kTop, {0, -44}, {250, 70});
    AddImage(band, Sprite::RoundedRect(35), {look.skyTop.x, look.skyTop.y, look.skyTop.z, 0.8f});
    GameObject& road = Rect("Road", sky.transform(), kCentre, {8, -6}, {64, 196});
    AddImage(road, Sprite::RoundedRect(8), look.roadTop);
    road.transform().SetLocalEulerAngles({0, 0, -32});
    GameObject& b1 = Rect("Block1", road.transform(), kCentre, {-14, 44}, {26, 26});
    AddImage(b1, Sprite::RoundedRect(5), GameLook::set1Top);
    GameObject& b2 = Rect("Block2", road.transform(), kCentre, {14, -40}, {26, 26});
    AddImage(b2, Sprite::RoundedRect(5), GameLook::set2Top);
    const int effect = ThemeApplier::EffectFor(theme);
    const char32_t mark = effect == 0 ? kSparkle : effect == 1 ? kSnowflake : kBubble;
    const Color tint{look.effectTint.x, look.effectTint.y, look.effectTint.z, 0.95f};
    const Vector2 spots[] = {{-100, 58}, {96, 30}, {-78, -64}};
    const float sizes[] = {34, 26, 22};
    for (int i = 0; i < 3; ++i) {
        GameObject& fx = Rect("Effect", sky.transform(), kCentre, spots[i], {sizes[i], sizes[i]});
        AddImage(fx, Sprite::Icon(mark), tint);
    }
}

GameObject& Tile(Transform& grid, ThemePanel& panel, int theme, Vector2 pos) {
    const ThemeLooks::ThemeLook& look = ThemeLooks::kThemes[static_cast<size_t>(theme)];
    GameObject& tile = Rect("Theme" + std::to_string(theme), grid, kTop, pos, {300, 370});
    AddImage(tile, Sprite::RoundedRect(40), Rgb(243, 238, 248));
    Swatch(tile, theme);
    Text& name = Label("Name", tile.transform(), kTop, {0, -240}, {290, 56}, look.name, 34, kInk, false);
    name.wrap = false;
    Localized(name, "theme_name_" + std::to_string(theme + 1));

    const int id = theme + 1;
    GameObject& buy = PillButton(
        "Check_Purchase_Theme_" + std::to_string(id), tile.transform(), {0, -130}, {250, 88}, "", kAccent,
        kWhite,
        [id] {
            if (ThemePanel* p = ThemePanel::Current()) p->CheckPurchaseTheme(id);
        },
        kGem);
    panel.buyButtons.push_back(&buy);
    panel.priceLabels.push_back(buy.transform().Find("label")->gameObject().GetComponent<Text>());

    GameObject& select = PillButton("Select_Theme_" + std::to_string(theme), tile.transform(), {0, -130},
                                    {250, 88}, "Select", kOwnedBlue, kWhite, [theme] {
                                        if (ThemePanel* p = ThemePanel::Current()) p->SelectTheme(theme);
                                    });
    // The panel switches it between "Select" and "Selected".
    Localized(PillLabel(select), "theme_select");
    panel.selectButtons.push_back(&select);
    return tile;
}

// The balance in dark ink, for the light sheet.
Text& InkGemCounter(Transform& parent) {
    GameObject& box = Rect("Gems", parent, kTopLeft, {165, -100}, {250, 100});
    AddImage(box, Sprite::RoundedRect(50), Rgb(243, 238, 248));
    Image& gem = Icon(box, kGem, 52, GameLook::gemColor);
    gem.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-76, 0};
    Text& t = AddText(Rect("count", box.transform(), kCentre, {40, 0}, {150, 90}), "0", 50, kInk);
    t.alignment = TextAnchor::MiddleLeft;
    return t;
}
} // namespace

ThemePanel& ThemePanel::Build(Transform& layer, GameObject& panelOwner, GemWallet& wallet) {
    ThemePanel& panel = *panelOwner.GetComponent<ThemePanel>();
    panel.selectedLook = {Sprite::RoundedRect(44), kSelectedFace, kSelectedInk};
    panel.ownedLook = {Sprite::RoundedRect(44), kOwnedBlue, kWhite};
    panel.affordableLook = {Sprite::RoundedRect(44), kAccent, kWhite};
    panel.unaffordableLook = {Sprite::RoundedRect(44), kUnaffordableFace, kUnaffordableInk};

    // A sheet over the lower part of the screen: the road above it shows the theme chosen.
    GameObject& popup = FullScreen("ThemeSelection_Popup", layer);
    popup.AddComponent<SafeArea>(); // the sheet's controls stay above the banner and the home indicator
    AddImage(popup, Sprite::White(), {0.08f, 0.06f, 0.14f, 0.2f}, true);
    GameObject& sheet =
        Rect("Sheet", popup.transform(), kBottom, {0, kSheetHeight * 0.5f - 60.0f}, {1080, kSheetHeight});
    AddImage(sheet, Sprite::RoundedRect(64), kCardFace, true);
    Label("Title", sheet.transform(), kTop, {0, -100}, {600, 120}, "THEMES", 88, kInk, false);
    wallet.labels.push_back(&InkGemCounter(sheet.transform()));
    CloseButton("Theme_Close", sheet, PopupsHub::ButtonAction("Theme_Close"));
    GameObject& grid = Rect("Grid", sheet.transform(), kTop, {0, -170}, {1020, 1160});
    grid.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    for (int i = 0; i < ThemePanel::kThemeCount; ++i)
        Tile(grid.transform(), panel, i,
             {-336.0f + 336.0f * static_cast<float>(i % 3), -185.0f - 390.0f * static_cast<float>(i / 3)});
    popup.AddComponent<PopupEntrance>().moveObjects = {&sheet};
    popup.SetActive(false);
    panel.view = &popup;
    return panel;
}

void ThemePanel::Awake() {
    current_ = this;
    ThemeShop::LoadSelection();
    PopupEntrance::refreshThemes = [] {
        if (current_) current_->CheckCurrentThemes();
    };
}

void ThemePanel::OnDestroy() {
    if (current_ != this) return;
    current_ = nullptr;
    PopupEntrance::refreshThemes = {};
}

void ThemePanel::Start() {
    for (int i = 0; i < kThemeCount; ++i)
        if (Text* label = At(priceLabels, i)) label->text = std::to_string(ThemeShop::Price(i));
    ThemeShop::CreateOwnership();
    attemptedThemeId = Prefs::GetInt(ThemeShop::kAttemptKey, 0);
    Log::Debug("Start:: ", attemptedThemeId);
    CheckCurrentThemes();
}

void ThemePanel::CheckCurrentThemes() {
    const std::string owned = ThemeShop::Ownership();
    for (int i = 0; i < kThemeCount; ++i) {
        GameObject* select = At(selectButtons, i);
        const char c = i < static_cast<int>(owned.size()) ? owned[static_cast<size_t>(i)] : '0';
        if (c != '1') {
            Log::Debug("Else----Locked", c);
            SetShown(select, false);
            SetShown(At(buyButtons, i), true);
            ShowLook(At(buyButtons, i), ThemeShop::GemsMissing(i) > 0 ? unaffordableLook : affordableLook);
            continue;
        }
        Log::Debug("----Unlocked", attemptedThemeId);
        SetShown(select, true);
        SetShown(At(buyButtons, i), false);
        const bool selected = i == ThemeApplier::themeNumber;
        if (select) {
            if (Text* t = select->GetComponentInChildren<Text>(true))
                LocalizedLabels::ShowTag(*t, selected ? "theme_selected" : "theme_select",
                                         selected ? "Selected" : "Select");
            ShowLook(select, selected ? selectedLook : ownedLook);
        }
        if (selected) {
            Log::Debug("GOT SELECTED THEME");
            if (ThemeApplier* applier = ThemeApplier::Current()) applier->SetTheme();
        }
    }
}

void ThemePanel::CheckPurchaseTheme(int themeId) {
    const int missing = ThemeShop::GemsMissing(themeId - 1);
    attemptedThemeId = ThemeShop::Buy(themeId);
    CheckCurrentThemes();
    if (missing <= 0 || themeId < 1 || themeId > kThemeCount) return;
    const TagReplacement gems{"{gems}", std::to_string(missing)};
    Toast::Show(
        LocalizedLabels::TextOr("toast_gems_missing", "{gems} more gems needed", std::span(&gems, 1)));
}

void ThemePanel::SelectTheme(int theme) {
    if (ThemeShop::Select(theme)) CheckCurrentThemes();
}

void ThemePanel::AddButtons(ButtonTable& table, PopupsHub& hub) {
    table["Theme_Open"] = [this, &hub] {
        if (view) view->transform().SetLocalScale(Vec3::one);
        Show();
        HomePopup::Hide(hub.homeUi);
    };
    table["Theme_Close"] = [this, &hub] {
        Hide();
        if (hub.homeUi) hub.homeUi->SetActive(true);
    };
}

std::span<const HomePopup::TextTag> ThemePanel::TextTags() const {
    return kTexts;
}

// Nine tiles and no one main action: the keys close the sheet (a focus picks a tile).
HomePopup::KeyControls ThemePanel::Keys() const {
    return {{"Theme_Close"}, {"Theme_Close"}};
}
