#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

class Block;
class Material;

// Lays the road one corner ahead of the ball and takes it away two corners behind it.
class RoadGenerator : public Behaviour {
  public:
    enum class turn : int32_t { left = 0, right = 1, forward = 2 };

    Template roadTemplate;
    int firstRoads = 1;
    std::vector<GameObject*> listRoadDisable; // last in, first out
    std::vector<GameObject*> listRoadActive;
    std::vector<GameObject*> listBonusActive;
    std::vector<Vector3> listPointActive;
    std::vector<bool> listType;
    std::vector<Block*> listBlock;
    std::vector<Block*> listBlockBonus;
    int countDisable = 0;
    Template Gem;
    turn Turn = turn::forward;

    // Lays the first stretch before the scene's first frame.
    void Awake() override;

    void PlayerCall();
    void AddNewPoint(bool isUp);
    void RemovePoint();
    Vector3 GetEndPos() const;
    Material* GetEndMat() const;

  private:
    void CreateFirstRoad();
    void RandTurn();
    void CreatePath(Vector3 startPoint, Vector3 endPoint, bool isType1, bool isUp);
    void CreateRoadBounus(Vector3 p1, Vector3 p2, Vector3 p3, bool isType1, bool isUp);
    GameObject& GetRoad();
    void PlaceGem(GameObject& piece);
    Sequence Move(GameObject& piece, Vector3 to, float duration);
    Sequence MoveBlock(Block& block, Vector3 to, float duration);

    Vector3 gemWorldScale_{1.0f};
};
