#include "promotion/MenuAdView.h"

#include "config/RemoteConfig.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"
#include "platform/ui/Image.h"
#include "promotion/CrossPromotion.h"
#include "promotion/StorePages.h"

namespace {
void SetState(CrossPromotion::MenuAdState state) {
    if (CrossPromotion* p = CrossPromotion::Current()) p->menuAdState = state;
}

void GoOnToTheMenu() {
    if (RemoteConfig* config = RemoteConfig::Current()) config->LoadNextScene();
}
} // namespace

MenuAdView* MenuAdView::Current() {
    if (!instance_) instance_ = FindObjectOfType<MenuAdView>(true);
    return instance_;
}

void MenuAdView::Awake() {
    instance_ = this;
}

void MenuAdView::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool MenuAdView::Showing() const {
    return view && view->activeSelf();
}

void MenuAdView::SetMenuAd() {
    const RemoteConfig* config = RemoteConfig::Current();
    // Offline, the menu comes at once, as after a failed download.
    if (!Network::Reachable() || !config) {
        Log::Debug("Menu ad: the network is not reachable; on to the menu");
        SetState(CrossPromotion::MenuAdState::None);
        GoOnToTheMenu();
        return;
    }
    const std::filesystem::path file = CrossPromotion::Folder() / config->menuAdFileName;
    const std::optional<Sprite> sprite = CrossPromotion::LoadPicture(file);
    if (!sprite || !picture || !view) {
        Log::Warning("Menu ad: the cached picture cannot be shown; on to the menu");
        SetState(CrossPromotion::MenuAdState::Failed);
        GoOnToTheMenu();
        return;
    }
    picture->sprite = *sprite;
    picture->preserveAspect = true;
    view->SetActive(true);
    SetState(CrossPromotion::MenuAdState::Showing);
    // The start-up now waits for the player.
}

void MenuAdView::OpenMenuAdGame() {
    const RemoteConfig* config = RemoteConfig::Current();
    if (config) {
        if (StorePages* pages = StorePages::Current())
            pages->OpenAddress(config->menuAdStoreLink);
        else
            Application::OpenURL(config->menuAdStoreLink);
    }
    CloseMenuAd();
}

void MenuAdView::CloseMenuAd() {
    Hide();
    SetState(CrossPromotion::MenuAdState::Closed);
    GoOnToTheMenu();
}

void MenuAdView::Hide() {
    if (view) view->SetActive(false);
}

void MenuAdView::Update() {
    if (Showing() && Input::BackPressed()) CloseMenuAd();
}
