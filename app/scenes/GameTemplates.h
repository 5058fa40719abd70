#pragma once
#include <memory>

#include "platform/engine/World.h"

class Material;

// The templates of the game scene, built with the scene's shared materials.
struct GameTemplates {
    std::shared_ptr<Material> roadMat;  // pieces and connectors (one batch)
    std::shared_ptr<Material> blockMat; // copied per block
    std::shared_ptr<Material> gemMat;
    std::shared_ptr<Material> signMat;
    std::shared_ptr<Material> flashMat;

    Template road, block, gem, arrow, burst, pickup;

    static GameTemplates Make();
};
