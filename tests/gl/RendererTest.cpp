/*
 * Draws small scenes and checks the resulting pixels, and in places the renderer's own counts of
 * draw calls and instances. A test sets up a camera and objects through the fixture, runs a frame
 * and samples points whose colour can be worked out by hand. Expected values follow from the
 * geometry, the material colours and the renderer's fog and ambient settings. Tests that loop over
 * cases reset the world between rounds, so the previous case's objects cannot show in the next
 * picture.
 */
#include "platform/render/Renderer.h"

#include "tests/gl/GlSceneTest.h"

namespace {
const Color kBlack{0, 0, 0, 1};
// The three faces differ strongly from one another, so a face drawn with its neighbour's colour
// fails the comparison.
const Color kTop{0.9f, 0.2f, 0.1f, 1}, kFront{0.1f, 0.8f, 0.2f, 1}, kLeft{0.2f, 0.3f, 0.9f, 1};
const Color kFog{0.6f, 0.5f, 0.7f, 1};

using Rendering = GlSceneTest;

// Linear blend: t = 0 gives a and t = 1 gives b. Half way from kTop to kFog is (0.75, 0.35, 0.4).
Color Mix(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

// Face centres of a block of size 2 centred on c, as the three-quarter camera sees them.
struct Faces {
    Vector3 top, front, left;
};
// Steps one unit, half the block's size, up, towards -z and towards -x. A centre of (0, 3, 0)
// gives top (0, 4, 0), front (0, 3, -1) and left (-1, 3, 0). The values are listed in the order
// the struct declares them.
Faces FacesOf(const Vector3& c) {
    return {c + Vector3(0, 1, 0), c + Vector3(0, 0, -1), c + Vector3(-1, 0, 0)};
}

TEST_F(Rendering, BlockShowsTopFrontAndLeftColours) {
    Camera& cam = ThreeQuarterCamera({0, 3, 0}, 4.0f, kBlack);
    // The material has an opaque fog colour, but the block spans y = 2 to 4, above the fog's start
    // at 0, so its own colours are expected unchanged.
    MeshObject("block", Meshes::Box(), BlockMaterial(kTop, kFront, kLeft, kFog), {0, 3, 0}, {2, 2, 2});
    const FrameImage img = Frame();
    const Faces f = FacesOf({0, 3, 0});
    EXPECT_TRUE(Near(PixelAt(img, cam, f.top), kTop)) << Describe(PixelAt(img, cam, f.top));
    EXPECT_TRUE(Near(PixelAt(img, cam, f.front), kFront)) << Describe(PixelAt(img, cam, f.front));
    EXPECT_TRUE(Near(PixelAt(img, cam, f.left), kLeft)) << Describe(PixelAt(img, cam, f.left));
    // Beside the block: the background.
    EXPECT_TRUE(Near(PixelAt(img, cam, {0, 3, -4}), kBlack));
}

TEST_F(Rendering, HeightFogFadesSinkingBlocksTowardsTheFogColour) {
    // The heights and shares below are worked out from these two limits. If either is changed, the
    // test stops here instead of failing later with puzzling colours.
    ASSERT_FLOAT_EQ(Renderer::fogTop, 0.0f);
    ASSERT_FLOAT_EQ(Renderer::fogBottom, -6.0f);
    Camera& cam = ThreeQuarterCamera({0, -4, 0}, 8.0f, kBlack);
    // Sunk wholly below the fog line; half way down (its top at y = -3); below the line but with a
    // fog colour of zero alpha (no fog at all).
    MeshObject("sunk", Meshes::Box(), BlockMaterial(kTop, kFront, kLeft, kFog), {-5, -10, 0}, {2, 2, 2});
    MeshObject("sinking", Meshes::Box(), BlockMaterial(kTop, kFront, kLeft, kFog), {0, -4, 0}, {2, 2, 2});
    MeshObject("clear", Meshes::Box(), BlockMaterial(kTop, kFront, kLeft, {1, 1, 1, 0}), {5, -10, 0},
               {2, 2, 2});
    const FrameImage img = Frame();

    // This block spans y = -11 to -9, wholly under the lower limit of -6, so its three visible
    // faces must show pure fog colour.
    const Faces sunk = FacesOf({-5, -10, 0});
    for (const Vector3& p : {sunk.top, sunk.front, sunk.left})
        EXPECT_TRUE(Near(PixelAt(img, cam, p), kFog)) << Describe(PixelAt(img, cam, p));
    // The fog share here is (0 - -3) / (0 - -6) = 0.5. The top face is sampled because it lies at
    // one height; the front face's centre, at y = -4, would be two thirds fogged.
    const Vector3 halfTop = FacesOf({0, -4, 0}).top; // y = -3: half of the fog
    EXPECT_TRUE(Near(PixelAt(img, cam, halfTop), Mix(kTop, kFog, 0.5f), 4))
        << Describe(PixelAt(img, cam, halfTop));
    // Same height as the sunk block, so the zero alpha of the fog colour is what keeps the top
    // face at kTop.
    const Vector3 clearTop = FacesOf({5, -10, 0}).top;
    EXPECT_TRUE(Near(PixelAt(img, cam, clearTop), kTop)) << Describe(PixelAt(img, cam, clearTop));
}

TEST_F(Rendering, VertexColourQuadBlendsItsCornerColoursTimesTheTint) {
    Camera& cam = FrontCamera();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    // Corners run bottom left, top left, top right, bottom right, which is clockwise from the
    // camera; with back faces dropped, the reverse order would show nothing.
    std::vector<Vector3> v = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    auto mesh = std::make_shared<Mesh>(Mesh::Create(v, {red, green, blue, white}, {0, 1, 2, 0, 2, 3}));
    auto mat = std::make_shared<Material>(ShaderKind::VertexColor);
    // The tint halves blue and leaves red and green alone. At the centre, red and blue average to
    // (0.5, 0, 0.5), which the tint turns into (0.5, 0, 0.25).
    mat->SetColor("_Color", {1, 1, 0.5f, 1});
    MeshObject("quad", mesh, mat, {0, 0, 0}, {4, 4, 1});
    const FrameImage img = Frame();
    // The shared diagonal runs from vertex 0 to vertex 2: its middle is their average.
    EXPECT_TRUE(Near(PixelAt(img, cam, {0, 0, 0}), {0.5f, 0, 0.25f, 1}, 4))
        << Describe(PixelAt(img, cam, {0, 0, 0}));
    // The scaled corners lie at 2, so samples at 1.95 are just inside the quad. Up to 2.5% of the
    // colour there comes from other corners, which the wider tolerance of 12 allows for.
    EXPECT_TRUE(Near(PixelAt(img, cam, {-1.95f, -1.95f, 0}), red, 12));
    EXPECT_TRUE(Near(PixelAt(img, cam, {-1.95f, 1.95f, 0}), green, 12));
    EXPECT_TRUE(Near(PixelAt(img, cam, {1.95f, 1.95f, 0}), {0, 0, 0.5f, 1}, 12));
    EXPECT_TRUE(Near(PixelAt(img, cam, {1.95f, -1.95f, 0}), {1, 1, 0.5f, 1}, 12));
}

TEST_F(Rendering, OnlyFrontFacesAreDrawn) {
    // Seen from the camera at -z: (0, 1, 2) runs clockwise, (0, 2, 1) counter-clockwise.
    const std::vector<Vector3> tri = {{-0.5f, -0.5f, 0}, {0.0f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    auto clockwise = std::make_shared<Mesh>(Mesh::Create(tri, {}, {0, 1, 2}));
    auto counter = std::make_shared<Mesh>(Mesh::Create(tri, {}, {0, 2, 1}));
    // One mesh with its turn and scale, and whether the camera should see it.
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 euler, scale;
        bool drawn;
    };
    // Half a turn about y reverses the winding seen by the camera, so the expected result flips. A
    // negative x scale reverses it as well, yet the mirrored triangle must still be drawn:
    // mirroring an object must not turn it inside out.
    const Case cases[] = {
        {"clockwise", clockwise, {0, 0, 0}, {2, 2, 2}, true},
        {"counter-clockwise", counter, {0, 0, 0}, {2, 2, 2}, false},
        {"clockwise turned away", clockwise, {0, 180, 0}, {2, 2, 2}, false},
        {"counter-clockwise turned away", counter, {0, 180, 0}, {2, 2, 2}, true},
        {"clockwise mirrored", clockwise, {0, 0, 0}, {-2, 2, 2}, true},
        {"quad", Meshes::Quad(), {0, 0, 0}, {2, 2, 2}, true},
        {"quad turned away", Meshes::Quad(), {0, 180, 0}, {2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        // Removes the previous case's mesh and camera. Without this an earlier visible triangle
        // would still cover the sampled point.
        ResetProcessState();
        Camera& cam = FrontCamera();
        GameObject& o = MeshObject(c.name, c.mesh, Unlit({1, 1, 1, 1}), {0, 0, 0}, c.scale);
        o.transform().SetEulerAngles(c.euler);
        const FrameImage img = Frame();
        // At scale 2 the triangle is 1.2 units wide at y = -0.2, so the sample is well inside it
        // and clear of its edges. The background is black, so a mesh that is not drawn cannot pass
        // as white.
        EXPECT_EQ(Near(PixelAt(img, cam, {0, -0.2f, 0}), {1, 1, 1, 1}), c.drawn) << c.name;
    }
}

TEST_F(Rendering, SwitchedOffRenderersAndInactiveObjectsDrawNothing) {
    Camera& cam = FrontCamera();
    GameObject& parent = GameObject::Create("parent");
    GameObject& quad = MeshObject("quad", Meshes::Quad(), Unlit({1, 1, 1, 1}), {0, 0, 0}, {2, 2, 1});
    quad.transform().SetParent(&parent.transform());
    auto& r = *quad.GetComponent<MeshRenderer>();
    // Each call runs a new frame, so a switch changed between two calls is seen by the next one.
    auto drawn = [&] { return Near(PixelAt(Frame(), cam, {0, 0, 0}), {1, 1, 1, 1}); };

    EXPECT_TRUE(drawn());
    r.enabled = false;
    EXPECT_FALSE(drawn());
    r.enabled = true;
    quad.SetActive(false);
    EXPECT_FALSE(drawn());
    quad.SetActive(true);
    // The quad's own active flag stays on here; switching off the parent alone must hide it.
    parent.SetActive(false);
    EXPECT_FALSE(drawn());
    parent.SetActive(true);
    EXPECT_TRUE(drawn());
    // Refers to the frame drawn by the last check: after all the switching, the quad is counted
    // once.
    EXPECT_EQ(Renderer::lastFrame().instances, 1);
}

TEST_F(Rendering, CameraClearsToItsBackgroundColourEveryFrame) {
    Camera& cam = FrontCamera();
    // Two colours in turn: a frame that was not cleared would still show the first one in the
    // second round.
    for (const Color& bg : {Color{0.2f, 0.4f, 0.6f, 1}, Color{0.9f, 0.1f, 0.5f, 1}}) {
        cam.backgroundColor = bg;
        const FrameImage img = Frame();
        // Two opposite corners and the middle of the 540 x 960 picture, so a clear limited to part
        // of the window is noticed.
        for (auto [x, y] : {std::pair{0, 0}, {539, 959}, {270, 480}})
            EXPECT_TRUE(Near(img.At(x, y), bg)) << Describe(img.At(x, y));
    }
    // With no camera at all the frame is black.
    GameObject::Destroy(cam.gameObject());
    // This frame's pixels are ignored. The check reads the one after it, when the destroyed camera
    // has had a whole frame to disappear.
    Frame();
    EXPECT_TRUE(Near(Frame().At(270, 480), kBlack));
}

// The extent of the white pixels.
struct Box2 {
    // The minimums start above any pixel index and the maximums below, so the first white pixel
    // sets all four. With no white pixel the width stays negative and fails the size checks.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    // Both ends belong to the box, hence the + 1: pixels 174 to 365 are 192 wide.
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};
// Tests the red channel alone, which is enough for a white shape on a black background.
Box2 WhiteExtent(const FrameImage& img) {
    Box2 b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y)[0] > 128) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

TEST_F(Rendering, SquaresStaySquareAtEveryWindowShape) {
    struct Case {
        int w, h;
        // The smaller of height / 10 and width / 5.625. At 1280 x 720 the height decides, 72
        // against about 227; at 400 x 960 the width does, about 71 against 96; at 540 x 960 both
        // give 96.
        double pixelsPerUnit; // the portrait field (10 x 5.625 units) always fits
    };
    for (const Case c : {Case{540, 960, 96.0}, Case{1280, 720, 72.0}, Case{400, 960, 400.0 / 5.625}}) {
        ResetProcessState();
        // Resizing comes after the reset and before the camera is made, so the scene is built for
        // the shape it is drawn in.
        Resize(c.w, c.h);
        FrontCamera(5.0f);
        MeshObject("square", Meshes::Quad(), Unlit({1, 1, 1, 1}), {0, 0, 0}, {2, 2, 1});
        const Box2 b = WhiteExtent(Frame());
        EXPECT_NEAR(b.width(), b.height(), 1) << c.w << " x " << c.h;
        // The square is 2 units wide, so 540 x 960 should show about 192 pixels and 400 x 960
        // about 142. The tolerance covers edges that fall between pixels.
        EXPECT_NEAR(b.width(), 2.0 * c.pixelsPerUnit, 1.5) << c.w << " x " << c.h;
        // Centred.
        EXPECT_NEAR(b.minX + b.maxX, c.w - 1, 2);
        // For a centred shape the first and last pixel add up to the size less one: 174 + 365 =
        // 539 in a width of 540.
        EXPECT_NEAR(b.minY + b.maxY, c.h - 1, 2);
    }
}

TEST_F(Rendering, RenderersSharingAMeshAndShaderAreOneDrawCallEachWithItsOwnColours) {
    Camera& cam = FrontCamera(10.0f);
    auto shared = BlockMaterial(kTop, kFront, kLeft);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 300; ++i) {
        // A grid of 15 columns and 20 rows: x runs from -4.9 to 4.9 and y from -8.55 to 8.55. The
        // steps of 0.7 and 0.9 exceed the box size of 0.5, so no box covers another's centre.
        const float x = static_cast<float>(i % 15 - 7) * 0.7f, y = (static_cast<float>(i / 15) - 9.5f) * 0.9f;
        boxes.push_back(&MeshObject("box", Meshes::Box(), shared, {x, y, 0}, {0.5f, 0.5f, 0.5f}));
    }
    // Own copies of the material for two of them: the first and the last.
    boxes.front()->GetComponent<MeshRenderer>()->material()->SetColor("_FrontColor", {1, 1, 0, 1});
    // Asking a renderer for its material gives it a copy of its own, so this colour does not reach
    // the other boxes.
    boxes.back()->GetComponent<MeshRenderer>()->material()->SetColor("_FrontColor", {0, 1, 1, 1});
    // Another mesh and another shader, placed above the top row of boxes, so that it needs a draw
    // call of its own.
    MeshObject("ball", Meshes::Sphere(), std::make_shared<Material>(ShaderKind::Lit), {0, 9.5f, 0},
               {0.5f, 0.5f, 0.5f});
    const FrameImage img = Frame();
    // One call for the 300 boxes, the two with their own materials included, and one for the ball.
    // Colours therefore have to travel per instance: splitting by material would give more calls.
    EXPECT_EQ(Renderer::lastFrame().drawCalls, 2);
    EXPECT_EQ(Renderer::lastFrame().instances, 301);
    EXPECT_TRUE(Near(PixelAt(img, cam, boxes.front()->transform().position()), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(img, cam, boxes.back()->transform().position()), {0, 1, 1, 1}));
    // Box 150 is in the first column, at (-4.9, 0.45), and still uses the shared material.
    EXPECT_TRUE(Near(PixelAt(img, cam, boxes[150]->transform().position()), kFront));
    // A change of the shared material shows on every box still drawn with it, not on own copies.
    shared->SetColor("_FrontColor", {1, 1, 1, 1});
    const FrameImage after = Frame();
    EXPECT_TRUE(Near(PixelAt(after, cam, boxes[150]->transform().position()), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(PixelAt(after, cam, boxes.front()->transform().position()), {1, 1, 0, 1}));
}

TEST_F(Rendering, TransparentMaterialsBlendOverOpaqueOnesWhateverTheirOrder) {
    Camera& cam = FrontCamera();
    auto glass = Unlit({1, 1, 1, 0.5f});
    // The higher queue value moves the glass behind the opaque quad in drawing order. Drawn in
    // creation order it would blend with the black background instead of with red.
    glass->renderQueue = 3000;
    // Created first, nearer the camera, over the left half of the red quad only.
    MeshObject("glass", Meshes::Quad(), glass, {-1, 0, -1}, {2, 4, 1});
    MeshObject("red", Meshes::Quad(), Unlit({1, 0, 0, 1}), {0, 0, 0}, {4, 4, 1});
    // Behind the red quad: hidden by it.
    MeshObject("hidden glass", Meshes::Quad(), glass, {1, 0, 1}, {2, 4, 1});
    const FrameImage img = Frame();
    // The view runs along z, so glass at z = -1 and red at z = 0 share this pixel. Half white over
    // red gives 0.5 + 0.5 = 1 in red and 0.5 in green and blue.
    EXPECT_TRUE(Near(PixelAt(img, cam, {-1, 0, 0}), {1, 0.5f, 0.5f, 1}, 4))
        << Describe(PixelAt(img, cam, {-1, 0, 0}));
    // The glass at z = 1 is drawn after the red quad but lies behind it. Without a depth test this
    // pixel would turn pink like the other side.
    EXPECT_TRUE(Near(PixelAt(img, cam, {1, 0, 0}), {1, 0, 0, 1}));
}

TEST_F(Rendering, TexturedQuadShowsThePictureUprightTimesTheTint) {
    Camera& cam = FrontCamera();
    // Rows from the top: red, green / blue, white.
    auto tex = std::make_shared<Texture2D>(
        2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Without smoothing a pixel takes one texel's colour, so the four squares stay pure up to
    // their edges.
    tex->smooth = false;
    auto mat = std::make_shared<Material>(ShaderKind::Textured);
    mat->mainTexture = tex;
    mat->SetColor("_Color", {1, 1, 1, 1});
    MeshObject("picture", Meshes::Quad(), mat, {0, 0, 0}, {4, 4, 1});
    const FrameImage img = Frame();
    // A texel covers 2 x 2 units of the quad, so the points at 1 and -1 are texel centres. A
    // picture drawn upside down would show blue here.
    EXPECT_TRUE(Near(PixelAt(img, cam, {-1, 1, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(img, cam, {1, 1, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(img, cam, {-1, -1, 0}), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(PixelAt(img, cam, {1, -1, 0}), {1, 1, 1, 1}));
    // The quad draws with this same material object, so the new tint has to show in the next
    // frame: white times 0.5 is mid grey.
    mat->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(Near(PixelAt(Frame(), cam, {1, -1, 0}), {0.5f, 0.5f, 0.5f, 1}, 4));
}

TEST_F(Rendering, LitSphereIsBrightestTowardsTheLight) {
    Camera& cam = FrontCamera(2.0f);
    auto mat = std::make_shared<Material>(ShaderKind::Lit);
    const Color orange{1.0f, 0.6f, 0.2f, 1};
    mat->SetColor("_Color", orange);
    MeshObject("ball", Meshes::Sphere(), mat, {0, 0, 0}, {2, 2, 2});
    const FrameImage img = Frame();
    // The light comes from above, front and left.
    const auto lit = PixelAt(img, cam, {-0.4f, 0.6f, 0}), shaded = PixelAt(img, cam, {0.6f, -0.6f, 0});
    // Compares the sum of the three channels and asks for a gap of 60, so a flatly coloured ball
    // fails.
    EXPECT_GT(lit[0] + lit[1] + lit[2], shaded[0] + shaded[1] + shaded[2] + 60);
    // The shaded side keeps the colour's hue at the ambient share of it.
    EXPECT_GT(shaded[0], shaded[1]);
    EXPECT_GT(shaded[1], shaded[2]);
    // The ball's red is 1.0, so in shade the red channel is roughly the ambient share times 255,
    // with 30 steps left for light that still reaches this point.
    EXPECT_NEAR(shaded[0], Renderer::ambient * 255.0f, 30);
}
} // namespace
