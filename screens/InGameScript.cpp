/*
 * Drives the score display of a run and its continuation after a revive. The live score is copied
 * to the static tempscore on every point, ResetFromRevive reads it back and shows the counter, and
 * four seconds later ReviceAfterCount clears the revive flag, sets the Ingame state and starts
 * player and camera. MoveScoreDown, called when the run is lost, slides the score from its start
 * to its end position.
 */
#include "screens/InGameScript.h"

#include <string>

#include "gameplay/CameraController.h"
#include "gameplay/MainObjControl.h"
#include "gameplay/MainState.h"
#include "gameplay/PlayerControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MainAudio.h"
#include "screens/MainCanvas.h"
#include "screens/PauseScript.h"

namespace {
// The initialiser's side effect is what matters: it registers tempscore to be zeroed on a process
// reset.
const bool registered = [] {
    RegisterProcessReset([] { InGameScript::tempscore = 0; });
    return true;
}();
} // namespace

void InGameScript::PlaceScore() {
    if (!recScore) return;
    recScore->anchoredPosition = from;
    recScore->transform().SetLocalScale(fromScale);
}

void InGameScript::Reset(bool isActive) {
    scoreInt = 0;
    // Without this, a revive before the first point would bring back the previous run's score.
    tempscore = 0;
    SetScoreTxt(0);
    PlaceScore();
    SetActive(isActive);
}

void InGameScript::SetScoreTxt(int value) {
    if (scoreTxt) scoreTxt->text = std::to_string(value);
}

void InGameScript::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void InGameScript::UpScoreTxt() {
    ++scoreInt;
    SetScoreTxt(scoreInt);
    tempscore = scoreInt;
}

void InGameScript::ResetFromRevive() {
    if (MainState::GetState() == MainState::State::Home)
        if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundClick);
    // As a static, tempscore outlasts this object: 7 points before the rebuild are 7 again here.
    scoreInt = tempscore;
    SetScoreTxt(scoreInt);
    PlaceScore();
    SetActive(true);
    Log::Info("ResetFromRevive");
    if (MainCanvas* canvas = MainCanvas::Main(); canvas && canvas->CountingObj)
        canvas->CountingObj->SetActive(true);
    Invoke(&InGameScript::ReviceAfterCount, 4.0f);
}

void InGameScript::ReviceAfterCount() {
    if (MainCanvas* canvas = MainCanvas::Main(); canvas && canvas->CountingObj)
        canvas->CountingObj->SetActive(false);
    // The revived run has been handed over: later rebuilds start without the mark.
    PlayerControl::IsCameFromResume = false;
    MainState::SetState(MainState::State::Ingame);
    if (MainObjControl* reg = MainObjControl::Instant()) {
        if (reg->playerCrt) reg->playerCrt->Run();
        if (reg->camCrt) reg->camCrt->allow = true;
    }
}

void InGameScript::Pause() {
    if (MainCanvas* canvas = MainCanvas::Main(); canvas && canvas->pauseScript)
        canvas->pauseScript->PauseGame();
}

void InGameScript::MoveScoreDown() {
    StartSequence(AnimScore());
}

Sequence InGameScript::AnimScore() {
    float elapsed = 0.0f;
    while (elapsed <= scoreDuration) {
        // Time is added first, so the first step already moves; at 0.25 seconds of a 0.5 second
        // slide t is 0.5.
        elapsed += Time::deltaTime();
        const float t = scoreDuration > 0.0f ? Clamp01(elapsed / scoreDuration) : 1.0f;
        if (recScore) recScore->anchoredPosition = from + (to - from) * t;
        co_await NextFrame{};
    }
    if (recScore) recScore->anchoredPosition = to;
}
