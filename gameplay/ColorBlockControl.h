#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

class BlockUnit;

// The pool of coloured blocks.
class ColorBlockControl : public Behaviour {
  public:
    Template blockTemplate;
    std::vector<BlockUnit*> listBlock; // last in, first out
    float tall = 0.5f;
    float width = 1.5f;
    float size = 1.2f; // a block on a forward stretch is told by this x size

    BlockUnit& GetBlock(Vector3 pos, bool isType1, bool isLeft, bool isUp);
    void SetBlock(BlockUnit& unit) { listBlock.push_back(&unit); }
};
