/*
 * Runs the start screen: it resets to the menu or passes straight into a run, and it owns the
 * sound button. Reset and StartPlayGame both begin a run through Middle, which switches the state,
 * shows the in-game screen, sets ball and camera going and hides this one. Sound changes end in
 * ChangeSoundTexture, which updates the picture, the stored setting and MainAudio together.
 */
#include "screens/StartGameScript.h"

#include <string>

#include "gameplay/CameraController.h"
#include "gameplay/MainObjControl.h"
#include "gameplay/MainState.h"
#include "gameplay/PlayerControl.h"
#include "gameplay/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "screens/InGameScript.h"
#include "screens/LostScript.h"
#include "screens/MainAudio.h"
#include "screens/ScreenHooks.h"

void StartGameScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StartGameScript::Start() {
    ++CameToMenuCount;
    Log::Info("CameToMenuCount : " + std::to_string(CameToMenuCount));
    if (ScreenHooks::showBannerAd) ScreenHooks::showBannerAd(true);
}

void StartGameScript::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    // Both hooks are tested before use because calling an empty std::function throws.
    if (ScreenHooks::dailyBonusPageIdle && ScreenHooks::dailyBonusPageIdle()) {
        if (ScreenHooks::setDoneBonus) ScreenHooks::setDoneBonus();
        MainState::SetState(MainState::State::Home);
    }
}

void StartGameScript::Reset(bool isActive) {
    MainState::SetState(MainState::State::Home);
    // False means play at once. There is no return after Middle, so the sound setup below still
    // runs.
    if (!isActive) {
        Log::Info("its Active");
        Middle();
    }
    // Stored inverted because ChangeSoundTexture flips it: setting 1 gives false here, which flips
    // to true, shows the on picture and saves 1 again.
    soundOn = Settings::GetSound() != 1;
    ChangeSoundTexture();
    // The early return leaves this screen's active state alone and skips the interstitial.
    if (PlayerControl::IsCameFromResume) {
        if (inGameScript) inGameScript->ResetFromRevive();
        Log::Info("Came From Revive");
        return;
    }
    SetActive(isActive);
    if (ScreenHooks::callInterstitial) ScreenHooks::callInterstitial("Menu", 1.0f, LostScript::PlayedCount);
}

void StartGameScript::Middle() {
    MainState::SetState(MainState::State::Ingame);
    if (inGameScript) inGameScript->SetActive(true);
    if (MainObjControl* reg = MainObjControl::Instant()) {
        if (reg->playerCrt) reg->playerCrt->Run();
        if (reg->camCrt) reg->camCrt->allow = true;
    }
    Log::Info("Middle");
    SetActive(false);
}

void StartGameScript::StartPlayGame() {
    // The click is heard from the Home state; the run starts in any state.
    if (MainState::GetState() == MainState::State::Home)
        if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundClick);
    Middle();
}

void StartGameScript::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void StartGameScript::ChangeSoundTexture() {
    const bool old = soundOn;
    soundOn = !old;
    if (old) {
        if (soundImage) soundImage->sprite = SoundOffTexture;
        Settings::SetSound(0);
    } else {
        if (soundImage) soundImage->sprite = soundOnTexture;
        Settings::SetSound(1);
    }
    // MuteSound takes true as sound on, so soundOn is passed unchanged.
    if (MainAudio* audio = MainAudio::Main()) audio->MuteSound(soundOn);
}

void StartGameScript::UpdateSound(bool isSoundOn) {
    // Inverted for the same flip as in Reset.
    soundOn = !isSoundOn;
    ChangeSoundTexture();
}
