#include "screens/UiRoot.h"

#include "effects/ScreenFader.h"
#include "gameplay/BallRunner.h"
#include "gameplay/GameHooks.h"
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
const bool registered = [] {
    RegisterProcessReset([] { UiRoot::uncoverOnStart = false; });
    return true;
}();
} // namespace

void UiRoot::Awake() {
    mainCanvas = this;
    GameHooks::reviveIn = [] {
        if (UiRoot* c = Main()) c->Revive_In();
    };
    GameHooks::upScore = [] {
        if (UiRoot* c = Main(); c && c->inGameScript) c->inGameScript->UpScoreTxt();
    };
    GameHooks::gameOver = [] {
        if (UiRoot* c = Main(); c && c->lostScript) c->lostScript->GameOver();
    };
}

void UiRoot::Start() {
    Reset(false);
    if (uncoverOnStart && faderScript) faderScript->UncoverFromBlack();
    uncoverOnStart = false;
}

void UiRoot::OnDestroy() {
    if (mainCanvas != this) return;
    mainCanvas = nullptr;
    GameHooks::reviveIn = {};
    GameHooks::upScore = {};
    GameHooks::gameOver = {};
}

void UiRoot::Reset(bool isContinue) {
    Time::SetTimeScale(1.0f);
    GameState::SetState(GameState::State::Home);
    if (startGameScript) startGameScript->Reset(!isContinue);
    if (!BallRunner::IsCameFromResume && inGameScript) inGameScript->Reset(isContinue);
    if (lostScript) lostScript->Reset();
    if (pauseScript) pauseScript->SetActive(false);
    if (faderScript) faderScript->Reset();
}

void UiRoot::Revive_In() {
    if (RevivePopUp) RevivePopUp->SetActive(true);
}

void UiRoot::Revive_Out() {
    if (RevivePopUp) RevivePopUp->SetActive(false);
    BallRunner::IsCameFromResume = false;
    if (BallRunner* ball = BallRunner::myScript) ball->StartSequence(ball->GoDie());
}

void UiRoot::Resume_Success() {
    if (RevivePopUp) RevivePopUp->SetActive(false);
    Invoke(&UiRoot::ResumeWithDelay, 0.0f);
}

void UiRoot::ResumeWithDelay() {
    BallRunner::IsCameFromResume = true;
    SceneManager::LoadScene("Game");
}

void UiRoot::PopUpIn(GameObject* popup) {
    if (!popup || popup->transform().childCount() == 0) return;
    popup->SetActive(true);
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    const float z = card.transform().localScale().z;
    tween::ScaleTo(card, {1.2f, 0.85f, z},
                   {.time = 0.5f, .delay = 0.1f, .easetype = tween::EaseType::easeInOutElastic});
}

void UiRoot::PopUpOut(GameObject* popup) {
    if (!popup || popup->transform().childCount() == 0) return;
    popup->SetActive(false);
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    const float z = card.transform().localScale().z;
    tween::ScaleTo(card, {0.0f, 0.0f, z}, {.time = 0.0f, .delay = 0.0f, .easetype = tween::EaseType::linear});
}
