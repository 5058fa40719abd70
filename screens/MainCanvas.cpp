/*
 * Connects the gameplay hooks to the screens, puts the screens into their start state and carries
 * the revive from offer to outcome. Awake installs the hooks, Start resets the screens, and
 * OnDestroy takes the hooks away again. An accepted revive reloads the scene with
 * PlayerControl::IsCameFromResume set, which the next Reset reads; a declined one clears the flag
 * and lets the ball die.
 */
#include "screens/MainCanvas.h"

#include "effects/FaderControl.h"
#include "gameplay/GameHooks.h"
#include "gameplay/MainState.h"
#include "gameplay/PlayerControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"
#include "screens/InGameScript.h"
#include "screens/LostScript.h"
#include "screens/PauseScript.h"
#include "screens/StartGameScript.h"

namespace {
const bool registered = [] {
    RegisterProcessReset([] { MainCanvas::uncoverOnStart = false; });
    return true;
}();
} // namespace

void MainCanvas::Awake() {
    mainCanvas = this;
    // The hooks look the canvas up at call time instead of capturing this, so they reach whichever
    // canvas is current, or do nothing without one.
    GameHooks::reviveIn = [] {
        if (MainCanvas* c = Main()) c->Revive_In();
    };
    GameHooks::upScore = [] {
        if (MainCanvas* c = Main(); c && c->inGameScript) c->inGameScript->UpScoreTxt();
    };
    GameHooks::gameOver = [] {
        if (MainCanvas* c = Main(); c && c->lostScript) c->lostScript->GameOver();
    };
}

void MainCanvas::Start() {
    Reset(false);
    // Uncovering follows Reset because Reset also resets the fader. The flag is then cleared, so
    // it serves one start.
    if (uncoverOnStart && faderScript) faderScript->UncoverFromBlack();
    uncoverOnStart = false;
}

void MainCanvas::OnDestroy() {
    // If another canvas has already published itself, the hooks are its own and must survive this
    // one's end.
    if (mainCanvas != this) return;
    mainCanvas = nullptr;
    GameHooks::reviveIn = {};
    GameHooks::upScore = {};
    GameHooks::gameOver = {};
}

void MainCanvas::Reset(bool isContinue) {
    Time::SetTimeScale(1.0f);
    MainState::SetState(MainState::State::Home);
    if (startGameScript) startGameScript->Reset(!isContinue);
    // After a revive this reset is skipped: StartGameScript::Reset has just called ResetFromRevive
    // on its in-game screen instead.
    if (!PlayerControl::IsCameFromResume && inGameScript) inGameScript->Reset(isContinue);
    if (lostScript) lostScript->Reset();
    if (pauseScript) pauseScript->SetActive(false);
    if (faderScript) faderScript->Reset();
}

void MainCanvas::Revive_In() {
    if (RevivePopUp) RevivePopUp->SetActive(true);
}

void MainCanvas::Revive_Out() {
    if (RevivePopUp) RevivePopUp->SetActive(false);
    PlayerControl::IsCameFromResume = false;
    if (PlayerControl* ball = PlayerControl::myScript) ball->StartSequence(ball->GoDie());
}

void MainCanvas::Resume_Success() {
    if (RevivePopUp) RevivePopUp->SetActive(false);
    Invoke(&MainCanvas::ResumeWithDelay, 0.0f);
}

void MainCanvas::ResumeWithDelay() {
    // Must be set before the load, since the new scene's Reset chooses its path by it.
    PlayerControl::IsCameFromResume = true;
    SceneManager::LoadScene("Game");
}

void MainCanvas::PopUpIn(GameObject* popup) {
    // The first child is the card that gets scaled, so a popup without children is ignored.
    if (!popup || popup->transform().childCount() == 0) return;
    popup->SetActive(true);
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    const float z = card.transform().localScale().z;
    iTween::ScaleTo(card, {1.2f, 0.85f, z},
                    {.time = 0.5f, .delay = 0.1f, .easetype = iTween::EaseType::easeInOutElastic});
}

void MainCanvas::PopUpOut(GameObject* popup) {
    if (!popup || popup->transform().childCount() == 0) return;
    popup->SetActive(false);
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    const float z = card.transform().localScale().z;
    // The zero-second tween to zero size gives the next PopUpIn a card to grow from; z is kept.
    iTween::ScaleTo(card, {0.0f, 0.0f, z},
                    {.time = 0.0f, .delay = 0.0f, .easetype = iTween::EaseType::linear});
}
