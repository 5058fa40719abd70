#include "gameplay/BallRunner.h"

#include "gameplay/GameLook.h"
#include "platform/app/PlayerSettings.h"

#include <cmath>

#include "gameplay/ArrowSteering.h"
#include "gameplay/Block.h"
#include "gameplay/BlockPool.h"
#include "gameplay/BurstPool.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/PlayField.h"
#include "gameplay/RoadConstants.h"
#include "gameplay/RoadGenerator.h"
#include "gameplay/WorldEvents.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "sound/GameAudio.h"

namespace {
constexpr float kRunHeight = 2.5f;

// The revive flags outlive a scene, not a game: a new one (a test) starts without them.
const bool registered = [] {
    RegisterProcessReset([] {
        BallRunner::reviveOffered = 0;
        BallRunner::cameFromRevive = false;
    });
    return true;
}();

void Play(SoundId type) {
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(type);
}

// Turns the ball about its own axes.
void RotateSelf(Transform& t, const Vector3& degrees) {
    t.SetLocalRotation(t.localRotation() * QuaternionFromEuler(degrees));
}
} // namespace

void BallRunner::Awake() {
    current_ = this;
    // The look can change over the pause: the ball changes with it.
    settingsChanged_ = PlayerSettings::onChanged.Connect([this] { SetColorNow(currentType); });
}

void BallRunner::OnDestroy() {
    PlayerSettings::onChanged.Disconnect(settingsChanged_);
    if (current_ == this) current_ = nullptr;
}

Color BallRunner::Colour(bool type1) const {
    if (PlayerSettings::highContrast()) return type1 ? GameLook::contrastBall1 : GameLook::contrastBall2;
    return type1 ? colour1 : colour2;
}

// The parent, if there is one, travels while the ball itself spins, so anything else under that
// parent moves along without rolling.
Transform& BallRunner::Carrier() {
    Transform* p = transform().parent();
    return p ? *p : transform();
}

void BallRunner::Start() {
    RoadGenerator& road = *PlayField::Current()->roadGenerator;
    // Holds only the ball's height, so adding it to a road point gives a position above that
    // point.
    startPoint = {0.0f, transform().position().y, 0.0f};
    targetPos = road.points[0] + startPoint;
    currentType = road.pointColors[0];
    SetColorNow(currentType);
    isDead = false;
}

void BallRunner::Update() {
    // The developer key starts the ball's loop again; for a player R is an ordinary key.
    if (!Application::developerMode() || !Input::GetKeyDown(KeyCode::R)) return;
    StartSequence(Go());
    Log::Debug("Resume Check");
    isDead = false;
}

void BallRunner::Run() {
    StartSequence(Go());
}

void BallRunner::ResumeGame() {
    StartSequence(Go());
    isFirst = true;
    isDead = false;
    if (ArrowSteering* arrows = PlayField::Current()->arrowSteering) arrows->isGameOver = false;
}

void BallRunner::FallOffRoad() {
    StartSequence(Fall());
}

void BallRunner::SetColorNow(bool isType1) {
    if (ballMaterial) ballMaterial->SetColor("_Color", Colour(isType1));
}

Sequence BallRunner::Go() {
    for (;;) {
        if (isDead) co_return;
        PlayField& reg = *PlayField::Current();
        RoadGenerator& road = *reg.roadGenerator;
        // The old target becomes the new start, which joins the legs without a gap.
        currentPos = targetPos;
        targetPos = road.points[1] + startPoint;
        if (isFirst)
            isFirst = false;
        else if (!testMode)
            CheckCorner(currentPos, targetPos);
        // CheckCorner may just have ended the run. Leaving here keeps the road and camera where
        // they are, and currentPos stays at the failed corner, where Fall begins.
        if (isDead) co_return;
        // This colour and the target above are read at index 1 before AdvanceOneCorner changes the
        // road, so that call has to stay after them.
        StartSequence(BlendColor(road.pointColors[1]));
        if (reg.followCamera) reg.followCamera->NewTarget(targetPos);
        road.AdvanceOneCorner();
        if (onStretch) onStretch();
        transform().SetEulerAngles(Vec3::zero);

        float T;
        Vector3 axis;
        // A leg runs along x or z, and only that axis sets the time: 12 units at speed 6 take 2
        // seconds. The roll axis is perpendicular to travel, so heading for +z turns the ball
        // about +x.
        if (currentPos.x != targetPos.x) {
            T = std::fabs(targetPos.x - currentPos.x) / speed;
            axis = targetPos.x < currentPos.x ? Vec3::forward : Vec3::back;
        } else {
            T = std::fabs(targetPos.z - currentPos.z) / speed;
            axis = Vec3::right;
        }
        const Vector3 from{currentPos.x, kRunHeight, currentPos.z};
        const Vector3 to{targetPos.x, kRunHeight, targetPos.z};
        float timer = 0.0f;
        while (timer < T) {
            // Advancing the timer before the move lets the last frame clamp to 1 and land exactly
            // on the corner.
            timer += Time::deltaTime();
            Carrier().SetPosition(from + (to - from) * Clamp01(timer / T));
            RotateSelf(transform(), axis * rollSpeed * Time::deltaTime());
            co_await NextFrame{};
        }
    }
}

void BallRunner::CheckCorner(Vector3 pStart, Vector3 pEnd) {
    PlayField& reg = *PlayField::Current();
    const Vector3 direction = glm::normalize(pEnd - pStart);
    const Vector3 arrow = reg.arrowSteering ? reg.arrowSteering->GetDirect() : direction;
    if (glm::length(direction - arrow) < 0.00001f) {
        WorldEvents::pointScored();
        return;
    }
    isDead = true;
    if (reg.arrowSteering) reg.arrowSteering->isGameOver = true;
    Log::Debug("DEAD POINT");
    if (reviveOffered != 0) {
        reviveOffered = 0;
        StartSequence(Fall());
    } else {
        WorldEvents::reviveOffered();
        reviveOffered = 1;
    }
}

Sequence BallRunner::BlendColor(bool isType1) {
    float timer = 0.0f;
    Block& block = *PlayField::Current()->roadGenerator->realBlocks[0];
    const bool differs = isType1 != currentType;
    co_await WaitSeconds{0.4f};
    PlayField& reg = *PlayField::Current();
    reg.blockPool->SetBlock(block);
    if (reg.burstPool) reg.burstPool->ShowBlockBurst(block.transform());
    if (differs) {
        Play(SoundId::SoundScore);
        block.transform().SetPosition({0.0f, -100.0f, 0.0f});
        while (timer < duration) {
            timer += Time::deltaTime();
            const float t = Clamp01(timer / duration);
            if (ballMaterial)
                ballMaterial->SetColor("_Color", isType1 ? Colour(false) + (Colour(true) - Colour(false)) * t
                                                         : Colour(true) + (Colour(false) - Colour(true)) * t);
            co_await NextFrame{};
        }
        currentType = isType1;
    } else {
        block.transform().SetPosition({0.0f, -100.0f, 0.0f});
        Play(SoundId::SoundScore);
    }
}

Sequence BallRunner::Fall() {
    PlayField& reg = *PlayField::Current();
    float timer = 0.0f;
    const float D = RoadConstants::blockDistance - 0.6f;
    duration = D / speed;
    const Vector3 S = currentPos;
    const Vector3 E = reg.roadGenerator->GetEndPos();
    Vector3 direction, axis;
    if (E.x == S.x) {
        direction = Vec3::forward;
        axis = Vec3::right;
    } else if (E.x < S.x) {
        direction = Vec3::left;
        axis = Vec3::forward;
    } else {
        direction = Vec3::right;
        axis = Vec3::back;
    }
    const Vector3 N = S + direction * D;
    transform().SetEulerAngles(Vec3::zero);
    while (timer < duration) {
        timer += Time::deltaTime();
        Carrier().SetPosition(S + (N - S) * Clamp01(timer / duration));
        RotateSelf(transform(), axis * rollSpeed * Time::deltaTime());
        co_await NextFrame{};
    }
    Carrier().SetPosition(N);
    Play(SoundId::SoundStop);
    // The ball and whatever it wears.
    std::vector<MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers)
        r->enabled = false;
    const bool isLeft = axis == Vec3::right;
    if (reg.burstPool) reg.burstPool->ShowBallBurst(isLeft, reg.roadGenerator->GetEndMat());
    co_await WaitSeconds{0.1f};
    WorldEvents::runEnded();
    Play(SoundId::SoundLose);
    if (GameAudio* audio = GameAudio::Current()) audio->StopMusic();
    Log::Debug("Show Here WatchResume Page");
}
