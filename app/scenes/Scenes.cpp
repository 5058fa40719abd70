#include "app/scenes/Scenes.h"

#include "app/LayerWiring.h"
#include "app/scenes/GameTemplates.h"
#include "app/scenes/GameUi.h"
#include "app/scenes/StartupScene.h"
#include "app/scenes/ThemeSetup.h"
#include "economy/GemWallet.h"
#include "economy/ThemeApplier.h"
#include "economy/ThemeLooks.h"
#include "gameplay/ArrowSteering.h"
#include "gameplay/Backdrop.h"
#include "gameplay/BallRunner.h"
#include "gameplay/BlockPool.h"
#include "gameplay/BurstPool.h"
#include "gameplay/FollowCamera.h"
#include "gameplay/GameLook.h"
#include "gameplay/GemCollector.h"
#include "gameplay/PlayField.h"
#include "gameplay/RoadGenerator.h"
#include "gameplay/WorldEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "sound/GameAudio.h"

namespace {
using namespace GameLook;

GameObject& BuildCamera(PlayField& reg) {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    Camera& cam = camObj.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = cameraSize;
    cam.backgroundColor = theme0;
    cam.nearClip = 0.3f;
    cam.farClip = 300.0f;
    const Quaternion look = QuaternionFromEuler(cameraAngles);
    camObj.transform().SetEulerAngles(cameraAngles);
    camObj.transform().SetPosition(Vector3(0.0f, ballHeight, 0.0f) - (look * Vec3::forward) * cameraDistance +
                                   (look * Vec3::up) * cameraLift);
    FollowCamera& follow = camObj.AddComponent<FollowCamera>();
    follow.speed = cameraSpeed;
    reg.followCamera = &follow;

    // The backdrop faces the camera from far in front of it and fills its view.
    GameObject& bg = GameObject::Create("Backdrop", &camObj.transform());
    bg.transform().SetLocalPosition({0.0f, 0.0f, 250.0f});
    bg.AddComponent<BackdropFit>();
    bg.AddComponent<Backdrop>();
    QuadCenterColor& quad = bg.AddComponent<QuadCenterColor>();
    quad.bgMat = std::make_shared<Material>(ShaderKind::VertexColor);
    quad.edge = 0.0f;
    quad.colors = QuadCenterColor::Gradient(skyTop, skyMiddle, skyBottom);
    return camObj;
}

void BuildBall(PlayField& reg, const GameTemplates& t) {
    GameObject& carrier = GameObject::Create("BallCarrier");
    carrier.transform().SetPosition({0.0f, ballHeight, 0.0f});
    GameObject& ball = GameObject::Create("Ball", &carrier.transform());
    ball.AddComponent<MeshFilter>(Meshes::Sphere());
    auto ballMat = std::make_shared<Material>(ShaderKind::Lit);
    MeshRenderer& renderer = ball.AddComponent<MeshRenderer>(ballMat);
    // A light band round the ball's equator shows it rolling.
    GameObject& band = GameObject::Create("Band", &ball.transform());
    band.AddComponent<MeshFilter>(Meshes::Sphere());
    auto bandMat = std::make_shared<Material>(ShaderKind::Lit);
    bandMat->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
    bandMat->renderQueue = 3000;
    band.AddComponent<MeshRenderer>(bandMat);
    band.transform().SetLocalScale({1.04f, 0.32f, 1.04f});
    BallRunner& player = ball.AddComponent<BallRunner>();
    player.speed = ballSpeed;
    player.rollSpeed = ballRollSpeed;
    player.ballMaterial = renderer.sharedMaterial().get();
    player.colour1 = ball1;
    player.colour2 = ball2;
    player.duration = colorBlend;
    ball.AddComponent<Rigidbody>();
    Collider& body = ball.AddComponent<Collider>();
    body.shape = Collider::Shape::Sphere;
    body.radius = 0.5f;
    ball.AddComponent<GemCollector>().pickupTemplate = t.pickup;
    reg.ballRunner = &player;
}

void BuildGameScene() {
    // Every piece fogs into the backdrop of the theme in force.
    WorldEvents::fogColor.Set([] { return ThemeLooks::Fog(ThemeApplier::themeNumber); });
    const GameTemplates t = GameTemplates::Make();
    // The registry first: the controllers reach each other through it as they wake.
    GameObject& regObj = GameObject::Create("PlayField");
    PlayField& reg = regObj.AddComponent<PlayField>();

    GameObject& audioObj = GameObject::Create("GameAudio");
    audioObj.AddComponent<GameAudio>(GameAudio::DefaultClipList());

    GameObject& pools = GameObject::Create("Pools");
    BurstPool& booms = pools.AddComponent<BurstPool>();
    booms.burstTemplate = t.burst;
    reg.burstPool = &booms;
    BlockPool& blocks = pools.AddComponent<BlockPool>();
    blocks.blockTemplate = t.block;
    blocks.tall = blockTall;
    blocks.width = blockWidth;
    blocks.size = blockSize;
    reg.blockPool = &blocks;

    GameObject& arrowsObj = GameObject::Create("ArrowSteering");
    ArrowSteering& arrows = arrowsObj.AddComponent<ArrowSteering>();
    arrows.arrowTemplate = t.arrow;
    arrows.sideOffset = arrowOffset;
    reg.arrowSteering = &arrows;

    GameObject& roadObj = GameObject::Create("RoadGenerator");
    RoadGenerator& road = roadObj.AddComponent<RoadGenerator>();
    road.roadTemplate = t.road;
    road.gemTemplate = t.gem;
    road.firstStretches = 1;
    road.nextTurn = RoadGenerator::Turn::forward;
    reg.roadGenerator = &road;

    // The pad the ball waits on: the first piece starts 3.75 past the first point.
    GameObject& pad = t.road();
    pad.name = "StartPad";
    pad.transform().SetPosition({0.0f, 0.0f, 0.0f});
    pad.transform().SetLocalScale({1.5f, 4.0f, 7.5f});

    BuildThemeApplier(BuildCamera(reg), t.roadMat, t.signMat);
    BuildBall(reg, t);

    BuildGameUi();
}
} // namespace

void RegisterScenes() {
    ConnectLayers();
    World::Get().RegisterScene(kStartupSceneName, BuildStartupScene);
    World::Get().RegisterScene("Game", BuildGameScene);
}
