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
    enum class Turn : int32_t { left = 0, right = 1, forward = 2 };

    Template roadTemplate;
    int firstStretches = 1;
    std::vector<GameObject*> idlePieces; // last in, first out
    std::vector<GameObject*> realPieces;
    std::vector<GameObject*> decoyPieces;
    std::vector<Vector3> points;
    std::vector<bool> pointColors;
    std::vector<Block*> realBlocks;
    std::vector<Block*> decoyBlocks;
    int stretchesBeforeSinking = 0;
    Template gemTemplate;
    Turn nextTurn = Turn::forward;

    // Lays the first stretch before the scene's first frame.
    void Awake() override;

    void AdvanceOneCorner();
    void AddNewPoint(bool isUp);
    void RemovePoint();
    Vector3 GetEndPos() const;
    Material* GetEndMat() const;

  private:
    void LayFirstStretch();
    void PickTurn();
    void LayStretch(Vector3 startPoint, Vector3 endPoint, bool isType1, bool isUp);
    void LayDecoy(Vector3 p1, Vector3 p2, Vector3 p3, bool isType1, bool isUp);
    GameObject& TakePiece();
    void PlaceGem(GameObject& piece);
    Sequence Move(GameObject& piece, Vector3 to, float duration);
    Sequence MoveBlock(Block& block, Vector3 to, float duration);

    Vector3 gemWorldScale_{1.0f};
};
