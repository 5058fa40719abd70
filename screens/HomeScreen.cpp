#include "screens/HomeScreen.h"

#include <string>

#include "gameplay/BallRunner.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "gameplay/Records.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "screens/GameOverScreen.h"
#include "screens/HudScreen.h"
#include "screens/ScreenEvents.h"
#include "sound/GameAudio.h"

void HomeScreen::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void HomeScreen::Start() {
    ++timesHomeShown;
    Log::Debug("CameToMenuCount : ", timesHomeShown);
    ScreenEvents::bannerWanted(true);
}

void HomeScreen::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    if (ScreenEvents::dailyBonusPageIdle()) {
        ScreenEvents::startSequenceEnded();
        GameState::SetState(GameState::State::Home);
    }
}

void HomeScreen::Reset(bool isActive) {
    GameState::SetState(GameState::State::Home);
    if (!isActive) {
        Log::Debug("its Active");
        StartRunAtFadeMidpoint();
    }
    soundOn = Records::GetSound() != 1;
    ChangeSoundTexture();
    if (BallRunner::cameFromRevive) {
        // The revived run plays under the HUD: the home screen stays hidden, and with it its
        // controls, key shortcuts and tap rule, until the next rebuild.
        SetActive(false);
        if (hudScreen) hudScreen->ResetFromRevive();
        Log::Debug("Came From Revive");
        return;
    }
    SetActive(isActive);
    ScreenEvents::adBreak("Menu", 1.0f, GameOverScreen::playedCount);
}

void HomeScreen::StartRunAtFadeMidpoint() {
    GameState::SetState(GameState::State::Ingame);
    if (hudScreen) hudScreen->SetActive(true);
    if (PlayField* reg = PlayField::Current()) {
        if (reg->ballRunner) reg->ballRunner->Run();
        if (reg->followCamera) reg->followCamera->allow = true;
    }
    Log::Debug("Middle");
    SetActive(false);
}

void HomeScreen::StartPlayGame() {
    // The click sounds only from the home state, so this is checked before the run start changes
    // the state.
    if (GameState::GetState() == GameState::State::Home)
        if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundClick);
    StartRunAtFadeMidpoint();
}

void HomeScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

// Toggles the switch, stores it as 1 or 0 and brings the pictures and marks in line. The two lists
// are used without null checks, so they must hold valid pointers.
void HomeScreen::ChangeSoundTexture() {
    const bool old = soundOn;
    soundOn = !old;
    if (old) {
        if (soundImage) soundImage->sprite = soundOffSprite;
        Records::SetSound(0);
    } else {
        if (soundImage) soundImage->sprite = soundOnSprite;
        Records::SetSound(1);
    }
    if (mutedMark) mutedMark->SetActive(!soundOn);
    for (GameObject* mark : moreMutedMarks)
        mark->SetActive(!soundOn);
    for (Image* image : moreSoundImages)
        image->sprite = soundOn ? soundOnSprite : soundOffSprite;
    if (GameAudio* audio = GameAudio::Current()) audio->MuteSound(soundOn);
}

void HomeScreen::UpdateSound(bool isSoundOn) {
    soundOn = !isSoundOn;
    ChangeSoundTexture();
}
