#include "popups/UpdatePrompt.h"

#include "ads/AdsHub.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "promotion/StorePages.h"
#include "promotion/UpdateCheck.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kDownload = 0xF019;
} // namespace

UpdatePrompt& UpdatePrompt::Build(Transform& layer) {
    Popup p = MakePopup("Update_Popup", layer, {860, 900});
    Badge(p.card, -190, kDownload, Rgb(88, 170, 120));
    Localized(CardTitle(p.card, -370, "UPDATE AVAILABLE", 80), "update_title");
    Localized(CardText(p.card, -480, "A new version of VELDRANO is ready"), "update_text");
    GameObject& update = PillButton(
        "Open_Game", p.card.transform(), {0, -250}, {560, 140}, "UPDATE", kAccent, kWhite,
        [] {
            if (UpdatePrompt* u = Current()) u->OpenGame();
        },
        kDownload);
    Localized(PillLabel(update), "update_button");
    CloseButton("Close_PopUp", p.card, [] {
        if (UpdatePrompt* u = Current()) u->ClosePopUp();
    });
    // Switched on so that it wakes with the scene; it hides itself unless the store is newer.
    UpdatePrompt& prompt = p.root.AddComponent<UpdatePrompt>();
    prompt.view = &p.root;
    prompt.AttachKeys();
    p.root.SetActive(true);
    return prompt;
}

UpdatePrompt* UpdatePrompt::Current() {
    if (!current_) current_ = FindObjectOfType<UpdatePrompt>(true);
    return current_;
}

void UpdatePrompt::Awake() {
    current_ = this;
    gameObject().SetActive(false);
    CheckVersion();
}

void UpdatePrompt::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void UpdatePrompt::CheckVersion() {
    if (!AdsHub::Current()) return;
    if (StorePages::Current() && !UpdateCheck::UpToDate()) gameObject().SetActive(true);
}

void UpdatePrompt::OpenGame() {
    if (StorePages* pages = StorePages::Current())
        pages->OpenAddress(pages->storeLinks.StoreAppLink(Application::identifier()));
    ClosePopUp();
}

void UpdatePrompt::ClosePopUp() {
    gameObject().SetActive(false);
}

HomePopup::KeyControls UpdatePrompt::Keys() const {
    return {{"Open_Game"}, {"Close_PopUp"}};
}
