/*
 * Builds the road as a moving window over a list of corners. Awake lays the opening stretches;
 * after that each AdvanceOneCorner drops the oldest corner and adds one at the end. An added
 * corner brings a real stretch, a decoy branch of the other colour and a block on each. In play
 * these are laid sunk and rise at the next call, and passed pieces sink back into the pool. The
 * lists run oldest first, and nextTurn carries the direction from one call to the next.
 */
#include "gameplay/RoadGenerator.h"

#include <cmath>

#include "effects/TimedMotion.h"
#include "gameplay/ArrowSteering.h"
#include "gameplay/Block.h"
#include "gameplay/BlockPool.h"
#include "gameplay/PlayField.h"
#include "gameplay/RoadConstants.h"
#include "gameplay/RoadPiece.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {
// Pieces are 4 tall and centred on their height, so a sunk surface is at -6.
constexpr float kSunk = -8.0f;
Vector3 AtHeight(const Vector3& p, float y) {
    return {p.x, y, p.z};
}
} // namespace

void RoadGenerator::Awake() {
    LayFirstStretch();
    PickTurn();
}

void RoadGenerator::LayFirstStretch() {
    points.push_back({0.0f, 0.0f, 0.0f});
    points.push_back({0.0f, 0.0f, 14.0f});
    // Colour i belongs to corner i and paints the stretch leaving it.
    pointColors.push_back(Random::value() > 0.5f);
    pointColors.push_back(Random::value() > 0.5f);
    const size_t n = points.size();
    LayStretch(points[n - 2], points[n - 1], pointColors[pointColors.size() - 2], true);
    for (int i = 0; i < firstStretches; ++i)
        AddNewPoint(true);
}

void RoadGenerator::AddNewPoint(bool isUp) {
    const float L = RoadConstants::roadRandSize();
    Vector3 offset{L, 0.0f, 0.0f};
    if (nextTurn == Turn::left)
        offset = {-L, 0.0f, 0.0f};
    else if (nextTurn == Turn::forward)
        offset = {0.0f, 0.0f, L};
    points.push_back(points.back() + offset);
    pointColors.push_back(Random::value() > 0.5f);

    const size_t n = points.size();
    const Vector3 p1 = points[n - 3], p2 = points[n - 2], p3 = points[n - 1];

    // The last piece was laid sunk by the previous call and must be raised before the new stretch
    // becomes the last. While Awake fills the road it already stands at 0, and the move changes
    // nothing.
    if (realPieces.size() >= 3) {
        GameObject& real = *realPieces.back();
        GameObject& decoy = *decoyPieces.back();
        Block& realBlock = *realBlocks.back();
        Block& decoyBlock = *decoyBlocks.back();
        StartSequence(TimedMotion::Move(real, AtHeight(real.transform().position(), 0.0f), 0.4f, {}));
        StartSequence(TimedMotion::Move(decoy, AtHeight(decoy.transform().position(), 0.0f), 0.4f, {}));
        StartSequence(TimedMotion::Move(realBlock.gameObject(),
                                        AtHeight(realBlock.transform().position(), 2.4f), 0.6f, {}));
        StartSequence(TimedMotion::Move(decoyBlock.gameObject(),
                                        AtHeight(decoyBlock.transform().position(), 2.4f), 0.6f, {}));
        if (PlayField* reg = PlayField::Current(); reg && reg->arrowSteering)
            reg->arrowSteering->RaiseCurrentArrow();
    }

    // The colour of p2, the corner the new stretch leaves.
    const bool type = pointColors[pointColors.size() - 2];
    LayStretch(p2, p3, type, isUp);
    LayDecoy(p1, p2, p3, !type, isUp);
    PickTurn();
}

void RoadGenerator::PickTurn() {
    const float v = Random::value();
    switch (nextTurn) {
    case Turn::left:
        nextTurn = v > 0.5f ? Turn::forward : Turn::left;
        break;
    case Turn::right:
        nextTurn = v > 0.5f ? Turn::forward : Turn::right;
        break;
    case Turn::forward:
        nextTurn = v > 0.66f ? Turn::forward : (v > 0.33f ? Turn::left : Turn::right);
        break;
    }
}

GameObject& RoadGenerator::TakePiece() {
    if (!idlePieces.empty()) {
        GameObject* piece = idlePieces.back();
        idlePieces.pop_back();
        return *piece;
    }
    return Instantiate(roadTemplate);
}

void RoadGenerator::LayStretch(Vector3 startPoint, Vector3 endPoint, bool isType1, bool isUp) {
    GameObject& piece = TakePiece();
    realPieces.push_back(&piece);
    // A forward step adds 0 to x, so the exact comparison holds; the road never runs backwards, so
    // endPoint.z is the larger one otherwise.
    const bool alongX = startPoint.x != endPoint.x;
    Vector3 d;
    float length;
    if (alongX) {
        d = endPoint.x > startPoint.x ? Vec3::right : Vec3::left;
        length = std::fabs(endPoint.x - startPoint.x) - RoadConstants::roadDistance;
        piece.transform().SetLocalScale({length, RoadConstants::roadTall, RoadConstants::roadWidth});
    } else {
        d = Vec3::forward;
        length = endPoint.z - startPoint.z - RoadConstants::roadDistance;
        piece.transform().SetLocalScale({RoadConstants::roadWidth, RoadConstants::roadTall, length});
    }
    // From z 0 to 14 the length is 11 and the centre 9.25, so the piece reaches from 3.75 to
    // 14.75: room for the connector at the start, the corner square covered at the end.
    const Vector3 centre =
        startPoint + d * (length / 2.0f + RoadConstants::roadWidth / 2.0f + RoadConstants::roadDistance);
    piece.transform().SetPosition(isUp ? centre : AtHeight(centre, kSunk));
    PlaceGem(piece);
    // Awake already gets here, so PlayField must have registered itself, with its blockPool set,
    // before.
    BlockPool* blocks = PlayField::Current()->blockPool;
    realBlocks.push_back(
        &blocks->GetBlock(startPoint + d * RoadConstants::blockDistance, isType1, alongX, isUp));
}

// Each piece owns one gem: made on its first use as a real stretch, put back in the middle of
// the piece and shown again every time the piece is laid as one.
void RoadGenerator::PlaceGem(GameObject& piece) {
    RoadPiece* unit = piece.GetComponent<RoadPiece>();
    if (!unit || !gemTemplate) return;
    if (!unit->gem) {
        GameObject& gem = Instantiate(gemTemplate, Vec3::zero, QuaternionFromEuler(Vec3::zero));
        gem.transform().SetRotation(gem.transform().rotation());
        gem.transform().SetParent(&piece.transform(), true);
        unit->gem = &gem;
        gemWorldScale_ = gem.transform().lossyScale();
    } else {
        // The gem inherits the piece's scale, which changes with the length, so the division keeps
        // its world size; the piece must have its new scale by now.
        const Vector3 ps = piece.transform().lossyScale();
        unit->gem->transform().SetLocalScale(gemWorldScale_ / ps);
        unit->gem->SetActive(true);
    }
    // A local 0.65 on a piece 4 tall is 2.6, which is 0.6 above the surface.
    unit->gem->transform().SetLocalPosition({0.0f, 0.65f, 0.0f});
}

void RoadGenerator::LayDecoy(Vector3 p1, Vector3 p2, Vector3 p3, bool isType1, bool isUp) {
    GameObject& piece = TakePiece();
    piece.name = "roadX";
    // A reused piece may still show the gem from its time as a real stretch.
    if (RoadPiece* unit = piece.GetComponent<RoadPiece>(); unit && unit->gem) unit->gem->SetActive(false);
    decoyPieces.push_back(&piece);
    Vector3 d;
    // The branch must not take the real road's direction. Where the road runs straight, the branch
    // leaves forward from a sideways road and left from a forward one; where the road turns, the
    // branch goes straight on. With corners (0, 0, 0), (0, 0, 14) and (-10, 0, 14) it runs
    // forward.
    if (p1.z == p3.z)
        d = Vec3::forward;
    else if (p1.x == p3.x)
        d = Vec3::left;
    else if (p1.x != p2.x)
        d = p1.x > p2.x ? Vec3::left : Vec3::right;
    else
        d = Vec3::forward;
    const float R = RoadConstants::roadRandSize();
    const bool sideways = d.x != 0.0f;
    piece.transform().SetLocalScale(sideways ? Vector3(R, RoadConstants::roadTall, RoadConstants::roadWidth)
                                             : Vector3(RoadConstants::roadWidth, RoadConstants::roadTall, R));
    const Vector3 centre =
        p2 + d * (R / 2.0f + RoadConstants::roadWidth / 2.0f + RoadConstants::roadDistance);
    piece.transform().SetPosition(AtHeight(centre, isUp ? 0.0f : kSunk));
    BlockPool* blocks = PlayField::Current()->blockPool;
    decoyBlocks.push_back(&blocks->GetBlock(p2 + d * RoadConstants::blockDistance, isType1, sideways, isUp));
}

void RoadGenerator::AdvanceOneCorner() {
    const size_t n = points.size();
    // The arrow comes first: it takes the last three corners before the list shifts, and
    // AddNewPoint calls RaiseCurrentArrow afterwards.
    if (PlayField* reg = PlayField::Current(); reg && reg->arrowSteering)
        reg->arrowSteering->SetNewArrow(points[n - 3], points[n - 2], points[n - 1]);
    RemovePoint();
    AddNewPoint(false);
}

void RoadGenerator::RemovePoint() {
    points.erase(points.begin());
    pointColors.erase(pointColors.begin());
    // This list moves with the corners even while the pieces wait, so its front stays the block of
    // the stretch leaving points.front().
    realBlocks.erase(realBlocks.begin());
    // Until the count reaches 3 the passed pieces stay; setting it back to 2 then lets each later
    // call sink one stretch and one decoy.
    if (++stretchesBeforeSinking < 3) return;
    stretchesBeforeSinking = 2;
    GameObject& real = *realPieces.front();
    realPieces.erase(realPieces.begin());
    StartSequence(Move(real, AtHeight(real.transform().position(), kSunk), 1.0f));
    GameObject& decoy = *decoyPieces.front();
    decoyPieces.erase(decoyPieces.begin());
    StartSequence(Move(decoy, AtHeight(decoy.transform().position(), kSunk), 1.0f));
    Block& decoyBlock = *decoyBlocks.front();
    decoyBlocks.erase(decoyBlocks.begin());
    StartSequence(MoveBlock(decoyBlock, AtHeight(decoyBlock.transform().position(), kSunk), 1.0f));
}

Vector3 RoadGenerator::GetEndPos() const {
    // Needs at least two decoy blocks; after AdvanceOneCorner the last one is the newly laid, sunk
    // one, so the one before it is used.
    return decoyBlocks[decoyBlocks.size() - 2]->transform().position();
}

Material* RoadGenerator::GetEndMat() const {
    return realBlocks.front()->mat;
}

// Sinking returns the piece or block to its pool once it stands on its target.
Sequence RoadGenerator::Move(GameObject& piece, Vector3 to, float duration) {
    // Until the callback runs the piece is not in idlePieces, so TakePiece cannot hand it out
    // while it sinks.
    return TimedMotion::Move(piece, to, duration, [this, &piece] { idlePieces.push_back(&piece); });
}

Sequence RoadGenerator::MoveBlock(Block& block, Vector3 to, float duration) {
    return TimedMotion::Move(block.gameObject(), to, duration,
                             [&block] { PlayField::Current()->blockPool->SetBlock(block); });
}
