#include "gameplay/BurstPool.h"

#include "gameplay/Burst.h"
#include "platform/engine/GameObject.h"

Burst& BurstPool::Take() {
    GameObject* boom = nullptr;
    if (!listBoom.empty()) {
        boom = listBoom.back();
        listBoom.pop_back();
    } else {
        boom = &Instantiate(boomTemplate);
    }
    return *boom->GetComponent<Burst>();
}

void BurstPool::ShowBoom(Transform& trans) {
    Take().Boom(trans);
}

void BurstPool::ShowPlayerBoom(bool isLeft, Material* blockMat) {
    Take().PlayerBoom(isLeft, blockMat);
}
