#include "screens/PauseScreen.h"

#include "effects/ScreenFader.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "screens/GameOverScreen.h"
#include "screens/UiRoot.h"

void PauseScreen::FadeThen(void (PauseScreen::*action)()) {
    UiRoot* canvas = UiRoot::Current();
    if (canvas && canvas->fader)
        canvas->fader->Fade([this, action] { (this->*action)(); });
    else
        (this->*action)();
}

void PauseScreen::PauseGame() {
    FadeThen(&PauseScreen::PauseAtFadeMidpoint);
}

void PauseScreen::PauseAtFadeMidpoint() {
    SetActive(true);
    GameState::SetState(GameState::State::Pause);
    Time::SetTimeScale(0.0f);
}

void PauseScreen::UnPause() {
    FadeThen(&PauseScreen::UnPauseAtFadeMidpoint);
}

void PauseScreen::UnPauseAtFadeMidpoint() {
    Time::SetTimeScale(1.0f);
    GameState::SetState(GameState::State::Ingame);
    SetActive(false);
}

void PauseScreen::GoHome() {
    FadeThen(&PauseScreen::HomeAtFadeMidpoint);
}
void PauseScreen::Restart() {
    FadeThen(&PauseScreen::RestartAtFadeMidpoint);
}
// Home and restart leave the paused run the way the game-over screen leaves a finished one.
void PauseScreen::HomeAtFadeMidpoint() {
    Time::SetTimeScale(1.0f);
    GameOverScreen::RebuildHome();
}
void PauseScreen::RestartAtFadeMidpoint() {
    Time::SetTimeScale(1.0f);
    GameOverScreen::RebuildForNewRun();
}

void PauseScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}
