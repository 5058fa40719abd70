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
#include "screens/ScreenHooks.h"
#include "sound/GameAudio.h"

void HomeScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HomeScreen::Start() {
    ++CameToMenuCount;
    Log::Info("CameToMenuCount : " + std::to_string(CameToMenuCount));
    if (ScreenHooks::showBannerAd) ScreenHooks::showBannerAd(true);
}

void HomeScreen::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    if (ScreenHooks::dailyBonusPageIdle && ScreenHooks::dailyBonusPageIdle()) {
        if (ScreenHooks::setDoneBonus) ScreenHooks::setDoneBonus();
        GameState::SetState(GameState::State::Home);
    }
}

void HomeScreen::Reset(bool isActive) {
    GameState::SetState(GameState::State::Home);
    if (!isActive) {
        Log::Info("its Active");
        Middle();
    }
    soundOn = Records::GetSound() != 1;
    ChangeSoundTexture();
    if (BallRunner::IsCameFromResume) {
        if (inGameScript) inGameScript->ResetFromRevive();
        Log::Info("Came From Revive");
        return;
    }
    SetActive(isActive);
    if (ScreenHooks::callInterstitial)
        ScreenHooks::callInterstitial("Menu", 1.0f, GameOverScreen::PlayedCount);
}

void HomeScreen::Middle() {
    GameState::SetState(GameState::State::Ingame);
    if (inGameScript) inGameScript->SetActive(true);
    if (PlayField* reg = PlayField::Instant()) {
        if (reg->playerCrt) reg->playerCrt->Run();
        if (reg->camCrt) reg->camCrt->allow = true;
    }
    Log::Info("Middle");
    SetActive(false);
}

void HomeScreen::StartPlayGame() {
    if (GameState::GetState() == GameState::State::Home)
        if (GameAudio* audio = GameAudio::Main()) audio->PlaySound(SoundId::SoundClick);
    Middle();
}

void HomeScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void HomeScreen::ChangeSoundTexture() {
    const bool old = soundOn;
    soundOn = !old;
    if (old) {
        if (soundImage) soundImage->sprite = SoundOffTexture;
        Records::SetSound(0);
    } else {
        if (soundImage) soundImage->sprite = soundOnTexture;
        Records::SetSound(1);
    }
    if (GameAudio* audio = GameAudio::Main()) audio->MuteSound(soundOn);
}

void HomeScreen::UpdateSound(bool isSoundOn) {
    soundOn = !isSoundOn;
    ChangeSoundTexture();
}
