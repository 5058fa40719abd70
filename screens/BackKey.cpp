#include "screens/BackKey.h"

#include "effects/ScreenFader.h"
#include "gameplay/GameState.h"
#include "platform/engine/Input.h"
#include "screens/GameOverScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

void BackKey::Update() {
    if (!Input::BackPressed()) return;
    UiRoot* canvas = UiRoot::Main();
    if (!canvas) return;
    switch (GameState::GetState()) {
    case GameState::State::GameOver:
        BackHome();
        break;
    case GameState::State::Ingame:
        if (canvas->pauseScript) canvas->pauseScript->PauseGame();
        break;
    default:
        break;
    }
}

void BackKey::BackHome() {
    if (UiRoot* canvas = UiRoot::Main(); canvas && canvas->faderScript)
        canvas->faderScript->Fade([this] { MidleHome(); });
}

void BackKey::MidleHome() {
    GameOverScreen::RebuildHome();
}
