/*
 * Freezes and releases the game behind a screen fade. Each request passes its second half to
 * FadeThen, which gives it to the canvas's fader, or runs it at once when there is no canvas or
 * fader.
 */
#include "screens/PauseScript.h"

#include "effects/FaderControl.h"
#include "gameplay/MainState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "screens/MainCanvas.h"

// The callback holds a plain this, so the screen must outlive the fade.
void PauseScript::FadeThen(void (PauseScript::*action)()) {
    MainCanvas* canvas = MainCanvas::Main();
    if (canvas && canvas->faderScript)
        canvas->faderScript->Fade([this, action] { (this->*action)(); });
    else
        (this->*action)();
}

void PauseScript::PauseGame() {
    FadeThen(&PauseScript::Middle);
}

void PauseScript::Middle() {
    SetActive(true);
    MainState::SetState(MainState::State::Pause);
    Time::SetTimeScale(0.0f);
}

// The time scale is still 0 when this fade begins, so the fader must reach its callback without
// scaled time.
void PauseScript::UnPause() {
    FadeThen(&PauseScript::MidleUnPause);
}

void PauseScript::MidleUnPause() {
    Time::SetTimeScale(1.0f);
    MainState::SetState(MainState::State::Ingame);
    SetActive(false);
}

void PauseScript::GoHome() {
    FadeThen(&PauseScript::MidleHome);
}
void PauseScript::Restart() {
    FadeThen(&PauseScript::MidleRestart);
}
void PauseScript::MidleHome() {
    Time::SetTimeScale(1.0f);
}
void PauseScript::MidleRestart() {
    Time::SetTimeScale(1.0f);
}

void PauseScript::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}
