/*
 * Take hands out the idle burst released last or instantiates a new one; Burst gives itself back
 * through Release after its flight.
 */
#include "gameplay/BurstPool.h"

#include "gameplay/Burst.h"
#include "platform/engine/GameObject.h"

Burst& BurstPool::Take() {
    GameObject* boom = nullptr;
    if (!idleBursts.empty()) {
        boom = idleBursts.back();
        idleBursts.pop_back();
    } else {
        boom = &Instantiate(burstTemplate);
    }
    return *boom->GetComponent<Burst>();
}

void BurstPool::ShowBlockBurst(Transform& trans) {
    Take().BurstBlock(trans);
}

void BurstPool::ShowBallBurst(bool isLeft, Material* blockMat) {
    Take().BurstBall(isLeft, blockMat);
}
