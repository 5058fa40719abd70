#include "screens/BackKey.h"

#include "effects/ScreenFader.h"
#include "gameplay/GameState.h"
#include "platform/engine/Input.h"
#include "screens/GameOverScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

void BackKey::Update() {
    if (!Input::BackPressed()) return;
    UiRoot* canvas = UiRoot::Current();
    if (!canvas) return;
    switch (GameState::GetState()) {
    case GameState::State::GameOver:
        BackHome();
        break;
    case GameState::State::Ingame:
        if (canvas->pauseScreen) canvas->pauseScreen->PauseGame();
        break;
    default:
        break;
    }
}

void BackKey::BackHome() {
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->fader)
        canvas->fader->Fade([this] { HomeAtFadeMidpoint(); });
}

void BackKey::HomeAtFadeMidpoint() {
    GameOverScreen::RebuildHome();
}
