/*
 * Each effect runs on an object from Take, which pops the last entry of listBoom and instantiates
 * boomTemplate only when the list is empty.
 */
#include "gameplay/BoomControl.h"

#include "gameplay/OrangeMest.h"
#include "platform/engine/GameObject.h"

OrangeMest& BoomControl::Take() {
    GameObject* boom = nullptr;
    if (!listBoom.empty()) {
        boom = listBoom.back();
        listBoom.pop_back();
    } else {
        boom = &Instantiate(boomTemplate);
    }
    return *boom->GetComponent<OrangeMest>();
}

void BoomControl::ShowBoom(Transform& trans) {
    Take().Boom(trans);
}

void BoomControl::ShowPlayerBoom(bool isLeft, Material* blockMat) {
    Take().PlayerBoom(isLeft, blockMat);
}
