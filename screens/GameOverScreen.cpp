#include "screens/GameOverScreen.h"

#include <string>

#include "effects/ScreenFader.h"
#include "effects/TimedMotion.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/GameHooks.h"
#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "gameplay/Records.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/HudScreen.h"
#include "screens/ScreenHooks.h"
#include "screens/UiRoot.h"
#include "sound/GameAudio.h"

namespace {
const bool registered = [] {
    RegisterProcessReset([] {
        GameOverScreen::PlayedCount = 0;
        GameOverScreen::FirstLost = 0;
    });
    return true;
}();
} // namespace

void GameOverScreen::Awake() {
    if (Black_Bg) Black_Bg->gameObject().SetActive(false);
    SetRestartTappable(false);
}

void GameOverScreen::SetRestartTappable(bool on) {
    if (!TapRestart) return;
    std::vector<Graphic*> graphics;
    TapRestart->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics)
        g->raycastTarget = on;
}

void GameOverScreen::Update() {
    if (!Input::GetMouseButtonDown(0) || GameState::GetState() != GameState::State::GameOver) return;
    if (Input::IsPointerOverUI() || !GameHooks::IsDoneBonus()) return;
    Log::Info("---- Failed Here");
}

void GameOverScreen::Reset() {
    SetActive(false);
    if (TapRestart) TimedMotion::FadeOutCanvasNow(*TapRestart);
    if (bestText) TimedMotion::FadeOutCanvasNow(bestText->gameObject());
}

void GameOverScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void GameOverScreen::GameOver() {
    ++PlayedCount;
    GameState::SetState(GameState::State::Waiting);
    const int t = Records::GetTimer();
    Records::SetTimer(t < 4 ? t + 1 : 0);
    if (FirstLost <= 0) FirstLost = 1;
    SetActive(true);
    StartSequence(AnimGameOver());
    if (ScreenHooks::callInterstitial) ScreenHooks::callInterstitial("LC", 1.0f, PlayedCount);
    if (ScreenHooks::checkForRate) ScreenHooks::checkForRate(PlayedCount, 1.25f);
    if (ScreenHooks::checkForShare) ScreenHooks::checkForShare(PlayedCount, 1.25f);
    if (ScreenHooks::checkAchUnlock) ScreenHooks::checkAchUnlock();
}

Sequence GameOverScreen::AnimGameOver() {
    UiRoot* canvas = UiRoot::Main();
    HudScreen* hud = canvas ? canvas->inGameScript : nullptr;
    if (Black_Bg) Black_Bg->gameObject().SetActive(true);
    if (hud) hud->MoveScoreDown();
    co_await WaitSeconds{0.5f};

    const int score = hud ? hud->scoreInt : 0;
    if (score > Records::GetBest()) {
        Records::SetBest(score);
        if (ScreenHooks::showShareScorePopup) Invoke(ScreenHooks::showShareScorePopup, 1.0f);
    }
    SetBestScore(Records::GetBest());
    if (PlayField* reg = PlayField::Instant(); reg && reg->camCrt) reg->camCrt->allow = false;
    if (bestText) StartSequence(TimedMotion::FadeInCanvas(bestText->gameObject(), 0.5f));
    co_await WaitSeconds{0.2f};

    if (TapRestart) StartSequence(TimedMotion::FadeInCanvas(*TapRestart, 0.5f));
    co_await WaitSeconds{0.8f};

    GameState::SetState(GameState::State::GameOver);
    SetRestartTappable(true);
}

void GameOverScreen::SetBestScore(int best) {
    if (bestText) bestText->text = std::to_string(best);
}

void GameOverScreen::HomeButton() {
    if (UiRoot* canvas = UiRoot::Main(); canvas && canvas->faderScript)
        canvas->faderScript->Fade([this] { MidleHome(); });
    else
        MidleHome();
}

void GameOverScreen::MidleHome() {
    RebuildHome();
}

void GameOverScreen::RebuildHome() {
    UiRoot::uncoverOnStart = true;
    SceneManager::LoadScene("Game");
    if (UiRoot* canvas = UiRoot::Main()) canvas->Reset(false);
}

void GameOverScreen::MidleTryAgain() {
    if (GameState::GetState() == GameState::State::GameOver)
        if (GameAudio* audio = GameAudio::Main()) audio->PlaySound(SoundId::SoundClick);
    if (UiRoot* canvas = UiRoot::Main(); canvas && canvas->faderScript) canvas->faderScript->Fade({});
    UiRoot::uncoverOnStart = true;
    // The reset acts on the rebuilt scene's UI root once its objects have started.
    SceneManager::LoadScene("Game", [] {
        if (UiRoot* canvas = UiRoot::Main()) canvas->Reset(true);
    });
}
