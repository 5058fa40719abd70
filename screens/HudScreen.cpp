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
const bool registered = [] {
    RegisterProcessReset([] { HudScreen::tempscore = 0; });
    return true;
}();
} // namespace

void HudScreen::PlaceScore() {
    if (!recScore) return;
    recScore->anchoredPosition = from;
    recScore->transform().SetLocalScale(fromScale);
}

void HudScreen::Reset(bool isActive) {
    scoreInt = 0;
    tempscore = 0;
    SetScoreTxt(0);
    PlaceScore();
    SetActive(isActive);
}

void HudScreen::SetScoreTxt(int value) {
    if (scoreTxt) scoreTxt->text = std::to_string(value);
}

void HudScreen::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void HudScreen::UpScoreTxt() {
    ++scoreInt;
    SetScoreTxt(scoreInt);
    tempscore = scoreInt;
}

void HudScreen::ResetFromRevive() {
    if (GameState::GetState() == GameState::State::Home)
        if (GameAudio* audio = GameAudio::Main()) audio->PlaySound(SoundId::SoundClick);
    scoreInt = tempscore;
    SetScoreTxt(scoreInt);
    PlaceScore();
    SetActive(true);
    Log::Info("ResetFromRevive");
    if (UiRoot* canvas = UiRoot::Main(); canvas && canvas->CountingObj) canvas->CountingObj->SetActive(true);
    Invoke(&HudScreen::ReviceAfterCount, 4.0f);
}

void HudScreen::ReviceAfterCount() {
    if (UiRoot* canvas = UiRoot::Main(); canvas && canvas->CountingObj) canvas->CountingObj->SetActive(false);
    // The revived run has been handed over: later rebuilds start without the mark.
    BallRunner::IsCameFromResume = false;
    GameState::SetState(GameState::State::Ingame);
    if (PlayField* reg = PlayField::Instant()) {
        if (reg->playerCrt) reg->playerCrt->Run();
        if (reg->camCrt) reg->camCrt->allow = true;
    }
}

void HudScreen::Pause() {
    if (UiRoot* canvas = UiRoot::Main(); canvas && canvas->pauseScript) canvas->pauseScript->PauseGame();
}

void HudScreen::MoveScoreDown() {
    StartSequence(AnimScore());
}

Sequence HudScreen::AnimScore() {
    float elapsed = 0.0f;
    while (elapsed <= scoreDuration) {
        elapsed += Time::deltaTime();
        const float t = scoreDuration > 0.0f ? Clamp01(elapsed / scoreDuration) : 1.0f;
        if (recScore) recScore->anchoredPosition = from + (to - from) * t;
        co_await NextFrame{};
    }
    if (recScore) recScore->anchoredPosition = to;
}
