#include "screens/BackKey.h"

#include "effects/ScreenFader.h"
#include "gameplay/GameState.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "screens/GameOverScreen.h"
#include "screens/HomeScreen.h"
#include "screens/KeyShortcut.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

void BackKey::Update() {
    if (!Input::BackPressed()) return;
    // The topmost layer first: an open popup or prompt closes before anything under it.
    if (KeyShortcut::BackOnTopLayer()) return;
    UiRoot* canvas = UiRoot::Current();
    if (!canvas) return;
    switch (GameState::GetState()) {
    case GameState::State::GameOver:
        BackHome();
        break;
    case GameState::State::Ingame:
        if (canvas->pauseScreen) canvas->pauseScreen->PauseGame();
        break;
    case GameState::State::Home:
        // On the home screen itself (not during a revive's countdown, also in this state): the
        // way out, asked first (the prompt is a layer: Back again answers no). Nothing where the
        // game cannot quit.
        if (Application::canQuit() && canvas->homeScreen &&
            canvas->homeScreen->gameObject().activeInHierarchy() &&
            !(canvas->countdown && canvas->countdown->activeSelf()))
            canvas->OpenQuitPrompt();
        break;
    default:
        break;
    }
}

void BackKey::BackHome() {
    // Without a root or fader nothing happens, whereas GameOverScreen::HomeButton then rebuilds at
    // once. This object must still exist when the callback runs, as it is captured by pointer.
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->fader)
        canvas->fader->Fade([this] { HomeAtFadeMidpoint(); });
}

void BackKey::HomeAtFadeMidpoint() {
    GameOverScreen::RebuildHome();
}
