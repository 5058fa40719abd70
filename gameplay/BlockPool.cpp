/*
 * Reuses the block returned last, or instantiates one when none is idle; place, colours and scale
 * are all rewritten because a reused block keeps its old ones.
 */
#include "gameplay/BlockPool.h"

#include "gameplay/Block.h"
#include "platform/engine/GameObject.h"

Block& BlockPool::GetBlock(Vector3 pos, bool isType1, bool isLeft, bool isUp) {
    Block* unit = nullptr;
    if (!idleBlocks.empty()) {
        unit = idleBlocks.back();
        idleBlocks.pop_back();
    } else {
        unit = Instantiate(blockTemplate).GetComponent<Block>();
    }
    unit->transform().SetPosition({pos.x, isUp ? 2.4f : -3.0f, pos.z});
    unit->SetColor(isType1);
    // A block on a stretch along x gets x 1.5, a forward one 1.2; Burst reads the direction back
    // from it.
    unit->transform().SetLocalScale(isLeft ? Vector3(width, tall, size) : Vector3(size, tall, width));
    return *unit;
}
