#include "screens/UiRoot.h"

#include <utility>

#include "effects/PopupEntrance.h"
#include "effects/ScreenFader.h"
#include "gameplay/BallRunner.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"
#include "screens/GameOverScreen.h"
#include "screens/HomeScreen.h"
#include "screens/HudScreen.h"
#include "screens/PauseScreen.h"

namespace {
// Static flags would outlast a process reset, so both are put back here.
const bool registered = [] {
    RegisterProcessReset([] {
        UiRoot::uncoverOnStart = false;
        UiRoot::newRunOnStart = false;
    });
    return true;
}();
} // namespace

void UiRoot::Awake() {
    current = this;
}

void UiRoot::Start() {
    // exchange reads and clears the flag in one step. When it was set, the reset is left to the
    // callback in RebuildScene, which would otherwise be the second one.
    if (!std::exchange(newRunOnStart, false)) Reset(false);
    if (uncoverOnStart && fader) fader->UncoverFromBlack();
    uncoverOnStart = false;
}

void UiRoot::OnDestroy() {
    if (current != this) return;
    current = nullptr;
}

void UiRoot::Reset(bool isContinue) {
    Time::SetTimeScale(1.0f);
    GameState::SetState(GameState::State::Home);
    // The home screen takes the opposite sense: isContinue false asks it to show itself.
    if (homeScreen) homeScreen->Reset(!isContinue);
    if (!BallRunner::cameFromRevive && hudScreen) hudScreen->Reset(isContinue);
    if (gameOverScreen) gameOverScreen->Reset();
    if (pauseScreen) pauseScreen->SetActive(false);
    if (fader) fader->Reset();
}

void UiRoot::OpenReviveOffer() {
    if (reviveOffer) reviveOffer->SetActive(true);
}

void UiRoot::DeclineRevive() {
    if (reviveOffer) reviveOffer->SetActive(false);
    BallRunner::cameFromRevive = false;
    if (BallRunner* ball = BallRunner::Current()) ball->StartSequence(ball->Fall());
}

void UiRoot::ResumeAfterReward() {
    if (reviveOffer) reviveOffer->SetActive(false);
    Invoke(&UiRoot::ResumeWithDelay, 0.0f);
}

void UiRoot::ResumeWithDelay() {
    // Set ahead of the rebuild, so that the new root's Reset leaves out the HUD reset.
    BallRunner::cameFromRevive = true;
    RebuildScene(false);
}

void UiRoot::RebuildScene(bool newRun) {
    // Assigned on both paths, so a plain rebuild also wipes a leftover true.
    newRunOnStart = newRun;
    if (!newRun) {
        SceneManager::LoadScene("Game");
        return;
    }
    SceneManager::LoadScene("Game", [] {
        // The root is looked up inside the callback because by then it is the rebuilt scene's
        // root.
        if (UiRoot* canvas = Current()) canvas->Reset(true);
    });
}

void UiRoot::PauseForFocusLoss() {
    // PauseGame checks CanPause itself, so a focus loss on the game-over screen changes nothing.
    if (pauseScreen) pauseScreen->PauseGame();
}

bool UiRoot::QuitPromptOpen() const {
    return quitPrompt && quitPrompt->activeSelf();
}

void UiRoot::OpenPopup(GameObject* popup) {
    if (!popup || popup->transform().childCount() == 0) return;
    popup->SetActive(true);
    PopupEntrance::MarkPlaying(0.6f);
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    const float z = card.transform().localScale().z;
    tween::ScaleTo(card, {1.2f, 0.85f, z},
                   {.time = 0.5f, .delay = 0.1f, .easetype = tween::EaseType::easeInOutElastic});
}

void UiRoot::ClosePopup(GameObject* popup) {
    if (!popup || popup->transform().childCount() == 0) return;
    popup->SetActive(false);
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    const float z = card.transform().localScale().z;
    tween::ScaleTo(card, {0.0f, 0.0f, z}, {.time = 0.0f, .delay = 0.0f, .easetype = tween::EaseType::linear});
}
