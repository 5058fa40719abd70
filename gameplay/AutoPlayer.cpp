#include "gameplay/AutoPlayer.h"

#include "gameplay/ArrowSteering.h"
#include "gameplay/BallRunner.h"
#include "gameplay/CornerArrow.h"
#include "gameplay/GameState.h"
#include "gameplay/PlayField.h"
#include "gameplay/RoadGenerator.h"
#include "gameplay/WorldEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace {
bool released = true;
}

namespace AutoPlayer {
bool WantsTap() {
    PlayField* reg = PlayField::Current();
    if (!reg || !reg->arrowSteering || !reg->roadGenerator || !reg->ballRunner) return false;
    const ArrowSteering& arrows = *reg->arrowSteering;
    if (!arrows.currentArrow || arrows.currentArrow->rotating || arrows.isGameOver) return false;
    if (GameState::GetState() != GameState::State::Ingame || !WorldEvents::startSequenceDone()) return false;
    if (reg->ballRunner->isFirst) return false; // the run has not left its first point yet
    const auto& points = reg->roadGenerator->points;
    if (points.size() < 2) return false;
    const Vector3 real = glm::normalize(points[1] - points[0]);
    return glm::length(real - arrows.GetDirect()) >= 0.00001f;
}

void Step() {
    const Vector2 centre{static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f};
    if (!released) {
        Input::PointerUp(centre);
        released = true;
        return;
    }
    if (!WantsTap()) return;
    Input::PointerDown(centre);
    released = false;
}
} // namespace AutoPlayer
