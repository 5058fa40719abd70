/*
 * Runs the end of a game: counts it, plays the game-over animation, records a best score and
 * rebuilds the scene for home or a new run. GameOver sets the Waiting state and starts
 * AnimGameOver, which sets GameOver when it is done; until then taps on the restart control are
 * off. The rebuilds load the same scene and differ in what they pass to MainCanvas::Reset: false
 * for home, true for a new run.
 */
#include "screens/LostScript.h"

#include <string>

#include "effects/EffectControl.h"
#include "effects/FaderControl.h"
#include "gameplay/CameraController.h"
#include "gameplay/GameHooks.h"
#include "gameplay/MainObjControl.h"
#include "gameplay/MainState.h"
#include "gameplay/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/InGameScript.h"
#include "screens/MainAudio.h"
#include "screens/MainCanvas.h"
#include "screens/ScreenHooks.h"

namespace {
// Evaluated at static initialisation for its side effect, registering both counters for a process
// reset.
const bool registered = [] {
    RegisterProcessReset([] {
        LostScript::PlayedCount = 0;
        LostScript::FirstLost = 0;
    });
    return true;
}();
} // namespace

void LostScript::Awake() {
    // The background and the restart taps stay off until the game-over sequence turns them on.
    if (Black_Bg) Black_Bg->gameObject().SetActive(false);
    SetRestartTappable(false);
}

void LostScript::SetRestartTappable(bool on) {
    if (!TapRestart) return;
    std::vector<Graphic*> graphics;
    TapRestart->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics)
        g->raycastTarget = on;
}

// Logs a press outside the UI and changes nothing; the restart does not start here.
void LostScript::Update() {
    if (!Input::GetMouseButtonDown(0) || MainState::GetState() != MainState::State::GameOver) return;
    if (Input::IsPointerOverUI() || !GameHooks::IsDoneBonus()) return;
    Log::Info("---- Failed Here");
}

void LostScript::Reset() {
    SetActive(false);
    if (TapRestart) EffectControl::FadeOutCanvasNow(*TapRestart);
    if (bestText) EffectControl::FadeOutCanvasNow(bestText->gameObject());
}

void LostScript::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void LostScript::GameOver() {
    ++PlayedCount;
    MainState::SetState(MainState::State::Waiting);
    // Steps a stored counter round 0, 1, 2, 3, 4 and back to 0, once per lost game.
    const int t = Settings::GetTimer();
    Settings::SetTimer(t < 4 ? t + 1 : 0);
    if (FirstLost <= 0) FirstLost = 1;
    SetActive(true);
    StartSequence(AnimGameOver());
    if (ScreenHooks::callInterstitial) ScreenHooks::callInterstitial("LC", 1.0f, PlayedCount);
    if (ScreenHooks::checkForRate) ScreenHooks::checkForRate(PlayedCount, 1.25f);
    if (ScreenHooks::checkForShare) ScreenHooks::checkForShare(PlayedCount, 1.25f);
    if (ScreenHooks::checkAchUnlock) ScreenHooks::checkAchUnlock();
}

Sequence LostScript::AnimGameOver() {
    MainCanvas* canvas = MainCanvas::Main();
    InGameScript* hud = canvas ? canvas->inGameScript : nullptr;
    if (Black_Bg) Black_Bg->gameObject().SetActive(true);
    if (hud) hud->MoveScoreDown();
    co_await WaitSeconds{0.5f};

    // Without a HUD the score counts as 0, which beats no best of 0 or more.
    const int score = hud ? hud->scoreInt : 0;
    if (score > Settings::GetBest()) {
        Settings::SetBest(score);
        if (ScreenHooks::showShareScorePopup) Invoke(ScreenHooks::showShareScorePopup, 1.0f);
    }
    // Read back after the possible store above, so a new record is the one shown: best 20, score
    // 23 gives 23.
    SetBestScore(Settings::GetBest());
    if (MainObjControl* reg = MainObjControl::Instant(); reg && reg->camCrt) reg->camCrt->allow = false;
    if (bestText) StartSequence(EffectControl::FadeInCanvas(bestText->gameObject(), 0.5f));
    co_await WaitSeconds{0.2f};

    // The control begins to fade in 0.7 seconds after the start but takes no taps until 1.5.
    if (TapRestart) StartSequence(EffectControl::FadeInCanvas(*TapRestart, 0.5f));
    co_await WaitSeconds{0.8f};

    MainState::SetState(MainState::State::GameOver);
    SetRestartTappable(true);
}

void LostScript::SetBestScore(int best) {
    if (bestText) bestText->text = std::to_string(best);
}

// With a fader the rebuild waits for its callback; without one it happens directly, so the button
// still works.
void LostScript::HomeButton() {
    if (MainCanvas* canvas = MainCanvas::Main(); canvas && canvas->faderScript)
        canvas->faderScript->Fade([this] { MidleHome(); });
    else
        MidleHome();
}

void LostScript::MidleHome() {
    RebuildHome();
}

void LostScript::RebuildHome() {
    MainCanvas::uncoverOnStart = true;
    SceneManager::LoadScene("Game");
    if (MainCanvas* canvas = MainCanvas::Main()) canvas->Reset(false);
}

void LostScript::MidleTryAgain() {
    if (MainState::GetState() == MainState::State::GameOver)
        if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundClick);
    // Nothing is left for the fade's callback to do, as the load is requested right below.
    if (MainCanvas* canvas = MainCanvas::Main(); canvas && canvas->faderScript) canvas->faderScript->Fade({});
    MainCanvas::uncoverOnStart = true;
    // The reset acts on the rebuilt scene's UI root once its objects have started.
    SceneManager::LoadScene("Game", [] {
        if (MainCanvas* canvas = MainCanvas::Main()) canvas->Reset(true);
    });
}
