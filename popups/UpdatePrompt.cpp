#include "popups/UpdatePrompt.h"

#include "ads/AdsHub.h"
#include "promotion/EngagementActions.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

UpdatePrompt* UpdatePrompt::Get() {
    if (!instance_) instance_ = FindObjectOfType<UpdatePrompt>(true);
    return instance_;
}

void UpdatePrompt::Awake() {
    instance_ = this;
    gameObject().SetActive(false);
    CheckVersion();
}

void UpdatePrompt::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UpdatePrompt::CheckVersion() {
    if (!AdsHub::Get()) return;
    const EngagementActions* actions = EngagementActions::Get();
    if (actions && !actions->CheckGameUpdate()) gameObject().SetActive(true);
}

void UpdatePrompt::OpenGame() {
    if (EngagementActions* actions = EngagementActions::Get())
        actions->OpenAddress(actions->storeLinks.StoreAppLink(Application::identifier()));
    ClosePopUp();
}

void UpdatePrompt::ClosePopUp() {
    gameObject().SetActive(false);
}
