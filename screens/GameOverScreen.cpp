#include "screens/GameOverScreen.h"

#include <string>

#include "effects/ScreenFader.h"
#include "effects/TimedMotion.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "gameplay/Records.h"
#include "gameplay/WorldEvents.h"
#include "platform/app/Host.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/HudScreen.h"
#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "sound/GameAudio.h"

namespace {
// Runs during static initialisation, so the counters are registered for reset without a call from
// outside.
const bool registered = [] {
    RegisterProcessReset([] {
        GameOverScreen::playedCount = 0;
        GameOverScreen::firstLoss = 0;
    });
    return true;
}();
} // namespace

void GameOverScreen::Awake() {
    if (dimmer) dimmer->gameObject().SetActive(false);
    SetRestartTappable(false);
}

// Switches hit testing on the control's graphics. While it is off, a KeyShortcut on this control
// is refused as well, since that raycasts the control's centre.
void GameOverScreen::SetRestartTappable(bool on) {
    if (!restartControl) return;
    std::vector<Graphic*> graphics;
    restartControl->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics)
        g->raycastTarget = on;
}

void GameOverScreen::Update() {
    if (!Input::GetMouseButtonDown(0) || GameState::GetState() != GameState::State::GameOver) return;
    if (Input::IsPointerOverUI() || !WorldEvents::startSequenceDone()) return;
    Log::Debug("---- Failed Here");
}

void GameOverScreen::Reset() {
    SetActive(false);
    if (restartControl) TimedMotion::FadeOutCanvasNow(*restartControl);
    if (bestText) TimedMotion::FadeOutCanvasNow(bestText->gameObject());
}

void GameOverScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void GameOverScreen::GameOver() {
    ++playedCount;
    GameState::SetState(GameState::State::Waiting);
    const int t = Records::GetTimer();
    Records::SetTimer(t < 4 ? t + 1 : 0);
    if (firstLoss <= 0) firstLoss = 1;
    Records::SetRunFinished();
    SetActive(true);
    StartSequence(AnimateIn());
    ScreenEvents::adBreak("LC", 1.0f, playedCount);
    ScreenEvents::ratePromptMoment(playedCount, 1.25f);
    ScreenEvents::sharePromptMoment(playedCount, 1.25f);
    ScreenEvents::achievementsMoment();
    Host::GameOverShown(); // the browser may now ask to keep the records
}

Sequence GameOverScreen::AnimateIn() {
    UiRoot* canvas = UiRoot::Current();
    HudScreen* hud = canvas ? canvas->hudScreen : nullptr;
    if (dimmer) dimmer->gameObject().SetActive(true);
    if (hud) hud->MoveScoreDown();
    co_await WaitSeconds{0.5f};

    const int score = hud ? hud->score : 0;
    if (score > Records::GetBest()) {
        Records::SetBest(score);
        if (ScreenEvents::newBestScore.Connected()) Invoke([] { ScreenEvents::newBestScore(); }, 1.0f);
    }
    SetBestScore(Records::GetBest());
    if (PlayField* reg = PlayField::Current(); reg && reg->followCamera) reg->followCamera->allow = false;
    if (bestText) StartSequence(TimedMotion::FadeInCanvas(bestText->gameObject(), 0.5f));
    co_await WaitSeconds{0.2f};

    if (restartControl) StartSequence(TimedMotion::FadeInCanvas(*restartControl, 0.5f));
    co_await WaitSeconds{0.8f};

    GameState::SetState(GameState::State::GameOver);
    SetRestartTappable(true);
}

void GameOverScreen::SetBestScore(int best) {
    if (bestText) bestText->text = std::to_string(best);
}

void GameOverScreen::HomeButton() {
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->fader)
        canvas->fader->Fade([this] { HomeAtFadeMidpoint(); });
    else
        HomeAtFadeMidpoint();
}

void GameOverScreen::HomeAtFadeMidpoint() {
    RebuildHome();
}

void GameOverScreen::RebuildHome() {
    UiRoot::uncoverOnStart = true;
    UiRoot::RebuildScene(false);
}

void GameOverScreen::TryAgainAtFadeMidpoint() {
    if (GameState::GetState() == GameState::State::GameOver)
        if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundClick);
    // The fade gets an empty callback because the rebuild follows at once, not at the midpoint.
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->fader) canvas->fader->Fade({});
    RebuildForNewRun();
}

void GameOverScreen::RebuildForNewRun() {
    UiRoot::uncoverOnStart = true;
    UiRoot::RebuildScene(true);
}
