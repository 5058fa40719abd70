#include "screens/PauseScreen.h"

#include <utility>

#include "effects/ScreenFader.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "screens/GameOverScreen.h"
#include "screens/HudScreen.h"
#include "screens/UiRoot.h"

void PauseScreen::FadeThen(void (PauseScreen::*action)()) {
    UiRoot* canvas = UiRoot::Current();
    if (canvas && canvas->fader)
        canvas->fader->Fade([this, action] { (this->*action)(); });
    else
        (this->*action)();
}

bool PauseScreen::CanPause() {
    switch (GameState::GetState()) {
    case GameState::State::Ingame:
        return true;
    case GameState::State::Home: {
        const UiRoot* canvas = UiRoot::Current();
        return canvas && canvas->hudScreen && canvas->hudScreen->CountingDown();
    }
    default:
        return false;
    }
}

void PauseScreen::PauseGame() {
    if (!CanPause()) return;
    FadeThen(&PauseScreen::PauseAtFadeMidpoint);
}

void PauseScreen::PauseAtFadeMidpoint() {
    // A second request that reached its midpoint after the first leaves the pause as it is; a
    // run that ended during the fade (the game-over screen came up) is not paused at all.
    if (GameState::GetState() == GameState::State::Pause || !CanPause()) return;
    resumeState_ = GameState::GetState();
    // The pause screen never lies over another layer's controls: the revive offer waits, hidden,
    // until the resume.
    UiRoot* canvas = UiRoot::Current();
    hidOffer_ = canvas && canvas->reviveOffer && canvas->reviveOffer->activeSelf();
    if (hidOffer_) canvas->reviveOffer->SetActive(false);
    SetActive(true);
    GameState::SetState(GameState::State::Pause);
    Time::SetTimeScale(0.0f);
}

void PauseScreen::UnPause() {
    FadeThen(&PauseScreen::UnPauseAtFadeMidpoint);
}

void PauseScreen::UnPauseAtFadeMidpoint() {
    Time::SetTimeScale(1.0f);
    if (GameState::GetState() == GameState::State::Pause) GameState::SetState(resumeState_);
    SetActive(false);
    if (UiRoot* canvas = UiRoot::Current(); std::exchange(hidOffer_, false) && canvas && canvas->reviveOffer)
        canvas->reviveOffer->SetActive(true);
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
