#include "app/scenes/GameTemplates.h"

#include "gameplay/Block.h"
#include "gameplay/Burst.h"
#include "gameplay/CornerArrow.h"
#include "gameplay/Decorations.h"
#include "gameplay/GameLook.h"
#include "gameplay/PickupEffect.h"
#include "gameplay/RoadPiece.h"
#include "gameplay/WorldEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
using namespace GameLook;

std::shared_ptr<Material> BlockLook(const Color& top, const Color& front, const Color& left) {
    auto m = std::make_shared<Material>(ShaderKind::Block);
    m->SetColor("_TopColor", top);
    m->SetColor("_FrontColor", front);
    m->SetColor("_LeftColor", left);
    m->SetColor("_FogColor", WorldEvents::fogColor());
    return m;
}

// An octahedron with a face of its own per triangle, so the lit shader shows hard facets.
const std::shared_ptr<Mesh>& Diamond() {
    static const std::shared_ptr<Mesh> mesh = [] {
        const Vector3 top{0, 1, 0}, bottom{0, -1, 0};
        const Vector3 ring[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
        std::vector<Vector3> v;
        std::vector<int> t;
        auto face = [&](Vector3 a, Vector3 b, Vector3 c) {
            // Front faces wind so that cross(b - a, c - a) points out of the solid.
            if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) std::swap(b, c);
            for (const Vector3& p : {a, b, c}) {
                t.push_back(static_cast<int>(v.size()));
                v.push_back(p * 0.5f);
            }
        };
        for (int i = 0; i < 4; ++i) {
            face(top, ring[i], ring[(i + 1) % 4]);
            face(bottom, ring[(i + 1) % 4], ring[i]);
        }
        auto m = std::make_shared<Mesh>(Mesh::Create(std::move(v), {}, std::move(t)));
        m->RecalculateNormals();
        return m;
    }();
    return mesh;
}

GameObject& MeshObject(const char* name, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> mat,
                       Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    o.AddComponent<MeshFilter>(mesh);
    o.AddComponent<MeshRenderer>(std::move(mat));
    return o;
}
} // namespace

GameTemplates GameTemplates::Make() {
    GameTemplates t;
    t.roadMat = BlockLook(roadTop, roadFront, roadLeft);
    t.blockMat = BlockLook(set1Top, set1Front, set1Left);
    t.gemMat = std::make_shared<Material>(ShaderKind::Lit);
    t.gemMat->SetColor(gemColor);
    t.signMat = std::make_shared<Material>(ShaderKind::Lit);
    t.signMat->SetColor(arrowSign);
    // Gems and signs sink with their pieces and fade out with them.
    t.gemMat->SetColor("_FogColor", WorldEvents::fogColor());
    t.signMat->SetColor("_FogColor", WorldEvents::fogColor());
    t.flashMat = std::make_shared<Material>(ShaderKind::Unlit);
    t.flashMat->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
    t.flashMat->renderQueue = 3000;

    t.road = [mat = t.roadMat]() -> GameObject& {
        GameObject& o = MeshObject("road", Meshes::Box(), mat);
        o.AddComponent<RoadPiece>();
        return o;
    };

    // The high-contrast look's marks, flat on the block's top: a square on set 1, a cross on set 2.
    t.block = [mat = t.blockMat, mark1 = BlockLook(contrastMark1, contrastMark1, contrastMark1),
               mark2 = BlockLook(contrastMark2, contrastMark2, contrastMark2)]() -> GameObject& {
        GameObject& o = MeshObject("block", Meshes::Box(), mat);
        Block& b = o.AddComponent<Block>();
        GameObject& square = MeshObject("Mark1", Meshes::Box(), mark1, &o.transform());
        square.transform().SetLocalPosition({0.0f, 0.51f, 0.0f});
        square.transform().SetLocalScale({0.5f, 0.02f, 0.5f});
        GameObject& cross = GameObject::Create("Mark2", &o.transform());
        for (const Vector3& bar : {Vector3(0.75f, 0.02f, 0.2f), Vector3(0.2f, 0.02f, 0.75f)}) {
            GameObject& arm = MeshObject("Bar", Meshes::Box(), mark2, &cross.transform());
            arm.transform().SetLocalPosition({0.0f, 0.51f, 0.0f});
            arm.transform().SetLocalScale(bar);
        }
        b.mark1 = &square;
        b.mark2 = &cross;
        square.SetActive(false);
        cross.SetActive(false);
        b.top1 = set1Top;
        b.front1 = set1Front;
        b.left1 = set1Left;
        b.top2 = set2Top;
        b.front2 = set2Front;
        b.left2 = set2Left;
        return o;
    };

    // Root: tag and trigger, unrotated so it cancels its piece's scale exactly; the spin and the
    // diamond's tilt live below it.
    t.gem = [mat = t.gemMat]() -> GameObject& {
        GameObject& root = GameObject::Create("gem");
        root.tag = "Gem";
        Collider& c = root.AddComponent<Collider>();
        c.shape = Collider::Shape::Sphere;
        c.radius = 0.35f;
        GameObject& spin = GameObject::Create("spin", &root.transform());
        RotateY& r = spin.AddComponent<RotateY>();
        r.speed = 120.0f;
        GameObject& diamond = MeshObject("diamond", Diamond(), mat, &spin.transform());
        diamond.transform().SetLocalScale({0.6f, 0.85f, 0.6f});
        return root;
    };

    t.arrow = [road = t.roadMat, sign = t.signMat]() -> GameObject& {
        GameObject& root = GameObject::Create("arrow");
        CornerArrow& unit = root.AddComponent<CornerArrow>();
        GameObject& pivot = GameObject::Create("roadR", &root.transform());
        GameObject& connector = MeshObject("road", Meshes::CornerConnector(), road, &pivot.transform());
        GameObject& signObj = GameObject::Create("sign", &root.transform());
        // The sign's mesh points along +z; turned here so that the unit's angle 0 means left.
        GameObject& signMesh = MeshObject("signMesh", Meshes::ArrowSign(), sign, &signObj.transform());
        signMesh.transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        signMesh.transform().SetLocalScale({1.1f, 0.6f, 1.3f});
        unit.arrow = &signObj.transform();
        unit.road = &connector.transform();
        unit.connectorPivot = &pivot.transform();
        unit.duration = arrowSwing;
        return root;
    };

    // Twelve tiles that together fill a block's box; the effect is sized like a block on a
    // forward stretch and turned for the others.
    t.burst = []() -> GameObject& {
        GameObject& root = GameObject::Create("boom");
        root.transform().SetLocalScale({blockSize, blockTall, blockWidth});
        Burst& fx = root.AddComponent<Burst>();
        auto mat = BlockLook(set1Top, set1Front, set1Left);
        fx.tileMaterial = mat.get();
        for (int i = 0; i < 12; ++i) {
            GameObject& tile = MeshObject("tile", Meshes::Box(), mat, &root.transform());
            tile.transform().SetLocalScale(Vec3::zero);
            fx.tiles[static_cast<size_t>(i)] = &tile.transform();
        }
        fx.duration = burstTime;
        fx.speedMin = 1.5f;
        fx.speedMax = 3.5f;
        return root;
    };

    t.pickup = [mat = t.flashMat]() -> GameObject& {
        GameObject& root = GameObject::Create("gemFlash");
        GameObject& shape = MeshObject("flash", Meshes::Sphere(), mat, &root.transform());
        shape.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        root.AddComponent<PickupEffect>();
        return root;
    };
    return t;
}
