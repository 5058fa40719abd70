/*
 * Drives a bare game loop through the gameplay hooks and a tap listener. A tap moves Home to
 * Ingame, the game-over hook moves the state to GameOver, and the next tap loads the scene again.
 */
#include "app/StandIns.h"

#include "gameplay/CameraController.h"
#include "gameplay/GameHooks.h"
#include "gameplay/MainObjControl.h"
#include "gameplay/MainState.h"
#include "gameplay/PlayerControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"

namespace {
// Outlives a scene load, so BuildStandIns sets it back to 0.
int score = 0;

class RunStarter : public Behaviour {
public:
    // Taps in other states are ignored here. The state changes before the camera and the player
    // are set going.
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        if (MainState::GetState() == MainState::State::Home) {
            MainObjControl& reg = *MainObjControl::Instant();
            MainState::SetState(MainState::State::Ingame);
            reg.camCrt->allow = true;
            reg.playerCrt->Run();
        } else if (MainState::GetState() == MainState::State::GameOver) {
            SceneManager::LoadScene("Game");
        }
    }
};
} // namespace

int StandInScore() { return score; }

void BuildStandIns() {
    score = 0;
    MainState::SetState(MainState::State::Home);
    GameHooks::upScore = [] { ++score; };
    GameHooks::reviveIn = [] {
        PlayerControl::IsCameFromResume = false;
        // Without a current player no fall is started.
        if (PlayerControl* ball = PlayerControl::myScript) ball->StartSequence(ball->GoDie());
    };
    GameHooks::gameOver = [] {
        if (CameraController* cam = MainObjControl::Instant()->camCrt) cam->allow = false;
        MainState::SetState(MainState::State::GameOver);
    };
    // Last in the scene, so the tap that starts a run does not also flip the first arrow.
    GameObject::Create("RunStarter").AddComponent<RunStarter>();
}
