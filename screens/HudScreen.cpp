#include "screens/HudScreen.h"

#include <string>

#include "gameplay/BallRunner.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"
#include "sound/GameAudio.h"

namespace {
// Static initialisation runs this lambda, so the reset is registered without an explicit call.
const bool registered = [] {
    RegisterProcessReset([] { HudScreen::keptScore = 0; });
    return true;
}();
} // namespace

void HudScreen::PlaceScore() {
    if (!scoreRect) return;
    scoreRect->anchoredPosition = from;
    scoreRect->transform().SetLocalScale(fromScale);
}

void HudScreen::Reset(bool isActive) {
    score = 0;
    keptScore = 0;
    SetScore(0);
    PlaceScore();
    SetActive(isActive);
}

void HudScreen::SetScore(int value) {
    if (scoreText) scoreText->text = std::to_string(value);
}

void HudScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void HudScreen::AddPoint() {
    ++score;
    SetScore(score);
    keptScore = score;
}

void HudScreen::ResetFromRevive() {
    if (GameState::GetState() == GameState::State::Home)
        if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundClick);
    score = keptScore;
    SetScore(score);
    PlaceScore();
    SetActive(true);
    Log::Debug("ResetFromRevive");
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->countdown) canvas->countdown->SetActive(true);
    countingDown_ = true;
    Invoke(&HudScreen::ResumeAfterCountdown, 4.0f);
}

void HudScreen::ResumeAfterCountdown() {
    countingDown_ = false;
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->countdown) canvas->countdown->SetActive(false);
    // The revived run has been handed over: later rebuilds start without the mark.
    BallRunner::cameFromRevive = false;
    GameState::SetState(GameState::State::Ingame);
    if (PlayField* reg = PlayField::Current()) {
        if (reg->ballRunner) reg->ballRunner->Run();
        if (reg->followCamera) reg->followCamera->allow = true;
    }
}

void HudScreen::Pause() {
    if (UiRoot* canvas = UiRoot::Current(); canvas && canvas->pauseScreen) canvas->pauseScreen->PauseGame();
}

void HudScreen::MoveScoreDown() {
    StartSequence(AnimateScore());
}

Sequence HudScreen::AnimateScore() {
    float elapsed = 0.0f;
    // With a duration of 0 the loop still runs at least once, and the check below avoids dividing
    // by zero: t is 1 straight away.
    while (elapsed <= scoreDuration) {
        elapsed += Time::deltaTime();
        const float t = scoreDuration > 0.0f ? Clamp01(elapsed / scoreDuration) : 1.0f;
        if (scoreRect) scoreRect->anchoredPosition = from + (to - from) * t;
        co_await NextFrame{};
    }
    if (scoreRect) scoreRect->anchoredPosition = to;
}
