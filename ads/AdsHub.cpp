#include "ads/AdsHub.h"

#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

AdsHub* AdsHub::Current() {
    if (!published_) published_ = FindObjectOfType<AdsHub>(true);
    return published_;
}

void AdsHub::Awake() {
    if (published_ && published_ != this) {
        // Exactly one hub: a second one (a start-up scene built again) goes at once.
        GameObject::Destroy(gameObject());
        return;
    }
    published_ = this;
    Application::SetScreenSleep(false);
    DontDestroyOnLoad(gameObject());
}

void AdsHub::OnDestroy() {
    if (published_ != this) return;
    published_ = nullptr;
}

void AdsHub::Update() {
    interstitials.Update();
}

void AdsHub::LoadMenu() {
    SceneManager::LoadScene(setup.menuSceneName);
}

void AdsHub::LoadMenuAfter(float seconds) {
    // The scene name is read when the wait ends, so a change to menuSceneName in the meantime
    // still counts.
    Invoke(&AdsHub::LoadMenu, seconds);
}

void AdsHub::ResetStatics() {
    published_ = nullptr;
}
