/*
 * Takes the unit returned last from listBlock, or instantiates one, then rewrites place, colours
 * and scale, which a reused unit keeps from its last use.
 */
#include "gameplay/ColorBlockControl.h"

#include "gameplay/BlockUnit.h"
#include "platform/engine/GameObject.h"

BlockUnit& ColorBlockControl::GetBlock(Vector3 pos, bool isType1, bool isLeft, bool isUp) {
    BlockUnit* unit = nullptr;
    if (!listBlock.empty()) {
        unit = listBlock.back();
        listBlock.pop_back();
    } else {
        unit = Instantiate(blockTemplate).GetComponent<BlockUnit>();
    }
    unit->transform().SetPosition({pos.x, isUp ? 2.4f : -3.0f, pos.z});
    unit->SetColor(isType1);
    unit->transform().SetLocalScale(isLeft ? Vector3(width, tall, size) : Vector3(size, tall, width));
    return *unit;
}
