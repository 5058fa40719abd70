/*
 * Throws twelve tiles outward from a block or from the ball. Both entry points place the burst and
 * then call Reset, which recolours the tiles, lays them out in a grid and starts one Jump per
 * tile. The return to the pool is timed by duration and does not wait on the tiles themselves.
 */
#include "gameplay/Burst.h"

#include "gameplay/BallRunner.h"
#include "gameplay/BurstPool.h"
#include "gameplay/PlayField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void Burst::BurstBlock(Transform& trans) {
    transform().SetPosition(trans.position());
    // The exact comparison works because BlockPool writes its size, 1.2, as the x scale of forward
    // blocks; the two numbers must change together.
    transform().SetEulerAngles(trans.localScale().x == 1.2f ? Vec3::zero : R);
    Material* mat = nullptr;
    if (auto* r = trans.gameObject().GetComponent<MeshRenderer>()) mat = r->material().get();
    Reset(mat);
}

void Burst::BurstBall(bool isLeft, Material* blockMat) {
    if (BallRunner* ball = PlayField::Current()->ballRunner)
        transform().SetPosition(ball->transform().position());
    transform().SetLocalScale({0.8f, 0.8f, 0.3f});
    transform().SetEulerAngles(isLeft ? Vec3::zero : R);
    Reset(blockMat);
}

void Burst::Reset(Material* blockMat) {
    if (blockMat && tileMaterial) {
        for (const char* p : {"_FrontColor", "_TopColor", "_LeftColor"})
            tileMaterial->SetColor(p, blockMat->GetColor(p));
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The last tile, r = 2 and c = 3, is number 11 at (0.375, 0.33).
            Transform& tile = *tiles[static_cast<size_t>(4 * r + c)];
            const Vector3 pos{-0.375f + 0.25f * static_cast<float>(c), -0.33f + 0.33f * static_cast<float>(r),
                              0.0f};
            tile.SetLocalPosition(pos);
            // A reused burst comes back with its tiles shrunk to nothing.
            tile.SetLocalScale(scale);
            StartSequence(Jump(tile, pos));
        }
    }
    StartSequence(ReturnToPool());
}

Sequence Burst::Jump(Transform& box, Vector3 direct) {
    float counter = 0.0f;
    const float speed = Random::Range(speedMin, speedMax);
    // The middle row's centre tiles start off-centre, so no direction is zero.
    direct = glm::length(direct) > 0.0f ? glm::normalize(direct) : Vec3::up;
    while (counter < duration) {
        counter += Time::deltaTime();
        box.SetLocalPosition(box.localPosition() + direct * speed * Time::deltaTime());
        box.SetLocalScale(scale + (Vec3::zero - scale) * Clamp01(counter / duration));
        co_await NextFrame{};
    }
}

Sequence Burst::ReturnToPool() {
    // With 0.6 s of flight the wait is 0.72 s, so the tiles are done before the burst can be taken
    // again.
    co_await WaitSeconds{duration * 1.2f};
    PlayField::Current()->burstPool->Release(gameObject());
}
