/*
 * Sends a Back press to the home screen from GameOver or to the pause screen from Ingame, and
 * ignores it in other states.
 */
#include "screens/ListenBackButton.h"

#include "effects/FaderControl.h"
#include "gameplay/MainState.h"
#include "platform/engine/Input.h"
#include "screens/LostScript.h"
#include "screens/MainCanvas.h"
#include "screens/PauseScript.h"

void ListenBackButton::Update() {
    if (!Input::BackPressed()) return;
    MainCanvas* canvas = MainCanvas::Main();
    if (!canvas) return;
    switch (MainState::GetState()) {
    case MainState::State::GameOver:
        BackHome();
        break;
    case MainState::State::Ingame:
        if (canvas->pauseScript) canvas->pauseScript->PauseGame();
        break;
    default:
        break;
    }
}

void ListenBackButton::BackHome() {
    // The captured object must still exist when the fader calls back. Without a canvas or fader
    // the press has no effect.
    if (MainCanvas* canvas = MainCanvas::Main(); canvas && canvas->faderScript)
        canvas->faderScript->Fade([this] { MidleHome(); });
}

void ListenBackButton::MidleHome() {
    LostScript::RebuildHome();
}
