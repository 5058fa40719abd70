// The look of the road world: a few road pieces, blocks of both colour sets, a corner sign, the
// ball and a gradient backdrop, seen from the classic three-quarter view. The picture is saved
// through a requested capture; set VELDRANO_DEMO_PNG to keep it at a path of your choice.
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "tests/gl/GlSceneTest.h"

namespace {
const Color kFog{0.95f, 0.67f, 0.63f, 1.0f};

struct Demo {
    Camera* camera = nullptr;
    GameObject* ball = nullptr;
};

class DemoScene : public GlSceneTest {
  protected:
    Demo Build() {
        Demo d;
        const Vector3 target(7.0f, 2.0f, 16.0f);
        d.camera = &ThreeQuarterCamera(target, 10.0f, kFog);

        // Backdrop: a vertex-coloured quad facing the camera, behind everything, filling the view.
        std::vector<Vector3> v = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
        const Color top{0.99f, 0.86f, 0.71f, 1}, bottom{0.93f, 0.56f, 0.58f, 1};
        auto quad = std::make_shared<Mesh>(Mesh::Create(v, {top, top, bottom, bottom}, {0, 1, 2, 0, 2, 3}));
        auto bgMat = std::make_shared<Material>(ShaderKind::VertexColor);
        GameObject& bg = MeshObject("backdrop", quad, bgMat);
        bg.transform().SetParent(&d.camera->transform(), false);
        bg.transform().SetLocalPosition({0, 0, 150});
        const float h = d.camera->viewHalfHeight();
        bg.transform().SetLocalScale({2 * h * d.camera->aspect(), 2 * h, 1});

        auto road =
            BlockMaterial({0.99f, 0.97f, 0.93f, 1}, {0.88f, 0.80f, 0.77f, 1}, {0.74f, 0.64f, 0.64f, 1}, kFog);
        auto setA =
            BlockMaterial({0.38f, 0.84f, 0.79f, 1}, {0.25f, 0.67f, 0.67f, 1}, {0.18f, 0.53f, 0.56f, 1}, kFog);
        auto setB =
            BlockMaterial({0.64f, 0.52f, 0.92f, 1}, {0.49f, 0.39f, 0.77f, 1}, {0.38f, 0.30f, 0.63f, 1}, kFog);
        const auto& box = Meshes::Box();
        // The road: forward from (0, 0, 0) to (0, 0, 14), right to (12, 0, 14), forward again.
        MeshObject("road", box, road, {0, 0, 7.5f}, {1.5f, 4, 10.5f});
        MeshObject("road", box, road, {8.25f, 0, 14}, {9, 4, 1.5f});
        MeshObject("road", box, road, {12, 0, 21.75f}, {1.5f, 4, 9});
        MeshObject("corner", box, road, {0, 0, 14}, {1.5f, 4, 1.5f});
        MeshObject("corner", box, road, {12, 0, 14}, {1.5f, 4, 1.5f});
        MeshObject("connector", Meshes::CornerConnector(), road, {2.25f, 0, 14}, {3, 4, 1.5f});
        MeshObject("connector", Meshes::CornerConnector(), road, {12, 0, 16.25f}, {1.5f, 4, 3});
        // The decoy branch at (0, 0, 14), and the next stretch laid sunk, rising later.
        MeshObject("decoy", box, road, {0, 0, 24}, {1.5f, 4, 13});
        MeshObject("sunk", box, road, {20.25f, -8, 26}, {9, 4, 1.5f});
        // Blocks 4 units after their corners: the real way in one colour set, the decoy in the other.
        MeshObject("block", box, setA, {4, 2.4f, 14}, {0.6f, 0.8f, 1.5f});
        MeshObject("block", box, setB, {0, 2.4f, 18}, {1.5f, 0.8f, 0.6f});
        MeshObject("block", box, setA, {12, 2.4f, 18}, {1.5f, 0.8f, 0.6f});
        MeshObject("block", box, setB, {16, -3.0f, 14}, {0.6f, 0.8f, 1.5f});
        // The corner sign over the corner ahead, pointing forward.
        auto sign = BlockMaterial({1, 1, 1, 1}, {0.86f, 0.86f, 0.92f, 1}, {0.72f, 0.72f, 0.82f, 1}, kFog);
        MeshObject("sign", Meshes::ArrowSign(), sign, {12, 2.15f, 14}, {1.1f, 0.6f, 1.3f});
        // The ball on the road.
        auto ballMat = std::make_shared<Material>(ShaderKind::Lit);
        ballMat->SetColor("_Color", {0.38f, 0.84f, 0.79f, 1});
        d.ball = &MeshObject("ball", Meshes::Sphere(), ballMat, {7, 2.5f, 14});
        return d;
    }
};

TEST_F(DemoScene, RequestedCaptureSavesTheNextFrameAsPng) {
    const Demo d = Build();
    const char* keep = std::getenv("VELDRANO_DEMO_PNG");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "veldrano-gl-demo";
    const std::filesystem::path file = keep ? std::filesystem::path(keep) : dir / "demo.png";
    std::filesystem::remove(file);
    std::string saved;
    Screenshots::onSaved = [&](const std::string& p) { saved = p; };
    Screenshots::RequestCapture(file);
    const FrameImage shown = Frame();
    Screenshots::onSaved = nullptr;

    EXPECT_EQ(saved, file.string());
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The file holds what was drawn, top row first: the ball's pixel matches the frame read back.
    const Vector3 s = d.camera->WorldToScreenPoint(d.ball->transform().position());
    const int x = static_cast<int>(s.x), y = 959 - static_cast<int>(s.y);
    const auto* p = static_cast<const uint8_t*>(png->pixels) + y * png->pitch + x * 4;
    const auto want = shown.At(x, y);
    EXPECT_EQ((std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]}), want);
    SDL_FreeSurface(png);
    if (!keep) std::filesystem::remove_all(dir);
}

} // namespace
