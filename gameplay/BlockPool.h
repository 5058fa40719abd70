#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

class Block;

// The pool of coloured blocks.
class BlockPool : public Behaviour {
  public:
    Template blockTemplate;
    std::vector<Block*> idleBlocks; // last in, first out
    float tall = 0.5f;
    float width = 1.5f;
    float size = 1.2f; // a block on a forward stretch is told by this x size

    Block& GetBlock(Vector3 pos, bool isType1, bool isLeft, bool isUp);
    void SetBlock(Block& unit) { idleBlocks.push_back(&unit); }
};
