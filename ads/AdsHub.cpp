#include "ads/AdsHub.h"

#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(AdsHub::ResetStatics);
    return true;
}();
} // namespace

AdsHub* AdsHub::Get() {
    if (!published_) published_ = FindObjectOfType<AdsHub>(true);
    return published_;
}

void AdsHub::Awake() {
    (void)kRegistered;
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
    if (published_ == this) published_ = nullptr;
}

void AdsHub::RequestInterstitial() {
    Log::Info("Request_Iterstitial: the interstitial scheduler is not connected yet");
}

void AdsHub::RequestRewardVideo() {
    Log::Info("Request_RewardVideo: the rewarded videos are not connected yet");
}

void AdsHub::LoadMenu() {
    SceneManager::LoadScene(menuSceneName);
}

void AdsHub::LoadMenuAfter(float seconds) {
    Invoke(&AdsHub::LoadMenu, seconds);
}

void AdsHub::ResetStatics() {
    published_ = nullptr;
}
