#include "screens/PauseScreen.h"

#include "effects/ScreenFader.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "screens/UiRoot.h"

void PauseScreen::FadeThen(void (PauseScreen::*action)()) {
    UiRoot* canvas = UiRoot::Main();
    if (canvas && canvas->faderScript)
        canvas->faderScript->Fade([this, action] { (this->*action)(); });
    else
        (this->*action)();
}

void PauseScreen::PauseGame() {
    FadeThen(&PauseScreen::Middle);
}

void PauseScreen::Middle() {
    SetActive(true);
    GameState::SetState(GameState::State::Pause);
    Time::SetTimeScale(0.0f);
}

void PauseScreen::UnPause() {
    FadeThen(&PauseScreen::MidleUnPause);
}

void PauseScreen::MidleUnPause() {
    Time::SetTimeScale(1.0f);
    GameState::SetState(GameState::State::Ingame);
    SetActive(false);
}

void PauseScreen::GoHome() {
    FadeThen(&PauseScreen::MidleHome);
}
void PauseScreen::Restart() {
    FadeThen(&PauseScreen::MidleRestart);
}
void PauseScreen::MidleHome() {
    Time::SetTimeScale(1.0f);
}
void PauseScreen::MidleRestart() {
    Time::SetTimeScale(1.0f);
}

void PauseScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}
