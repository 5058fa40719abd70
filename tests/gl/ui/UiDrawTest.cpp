#include <filesystem>
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/UiBuilders.h"

namespace {
struct Rgba {
    int r, g, b, a;
};

// A hidden SDL window with a GLES 3.0 context, drawing into an offscreen framebuffer.
class UiDraw : public ::testing::Test {
  protected:
    // The GL attributes have to be set before the window is created, and the renderer is installed
    // once a context is current. The window can stay tiny because the drawing goes to the
    // framebuffer made in Resize.
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("ui", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        UiRenderer::Install();
    }
    // GL objects can only be released while their context lives, so ReleaseGL comes before the
    // context is deleted, and the window and SDL go after that.
    static void TearDownTestSuite() {
        ResetProcessState();
        UiRenderer::ReleaseGL();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void SetUp() override {
        ResetProcessState();
        Resize(540, 960);
    }
    void TearDown() override {
        ResetProcessState();
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteRenderbuffers(1, &colour);
        fbo = colour = 0;
    }

    // Replaces the render target and tells Screen the same size, so layout and pixels agree. The
    // new framebuffer stays bound on return, and Render relies on that as it binds none itself.
    // Handles of 0 mean there is nothing to delete yet. `pixels` keeps the old frame until the
    // next Render, so At must not be used in between.
    void Resize(int w, int h) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteRenderbuffers(1, &colour);
        width = w;
        height = h;
        Screen::Set(w, h);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }

    // Clears to `clear` and draws the UI through the window's hook.
    void Render(const Color& clear = Color(0, 0, 0, 1)) {
        glViewport(0, 0, width, height);
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT);
        // A failed ASSERT leaves only this function, not the test that called it, so the test goes
        // on with whatever `pixels` held before.
        ASSERT_TRUE(RenderHooks::drawUi);
        RenderHooks::drawUi(width, height);
        glFinish();
        // Four bytes per pixel: 540 x 960 needs 2,073,600 bytes.
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // Rows are packed without padding, which the index sum in At takes for granted.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL errors are sticky until read, so this also catches one raised earlier, for example in
        // Resize or in the test's own calls.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Pixel (x, y) from the bottom left, as the pointer counts.
    Rgba At(int x, int y) const {
        // glReadPixels returns the bottom row first, so y needs no flip. At(240, 480) on a 540
        // wide target starts at byte (480 * 540 + 240) * 4 = 1,037,760. Nothing checks the range:
        // x must be in 0..width-1 and y in 0..height-1.
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue within `tol` to absorb blending and rounding differences. Alpha
    // is not compared, so the `a` in an expected colour has no effect.
    static void ExpectColour(const Rgba& got, const Rgba& want, const std::string& where, int tol = 3) {
        EXPECT_NEAR(got.r, want.r, tol) << where;
        EXPECT_NEAR(got.g, want.g, tol) << where;
        EXPECT_NEAR(got.b, want.b, tol) << where;
    }
    // Brightest red channel inside a pixel box.
    int MaxRed(int x0, int y0, int x1, int y1) const {
        // The upper bounds are exclusive. An empty box gives 0, the same answer as a box with no
        // red in it.
        int m = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                m = std::max(m, At(x, y).r);
        return m;
    }
    // Into the system's temp folder, to look at by hand.
    void SavePng(const std::string& name) const {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        // RGBA32 names the byte order in memory, R first on every platform, which matches what
        // glReadPixels wrote.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // PNG rows run from the top and `pixels` from the bottom, so row y is taken from height -
        // 1 - y. Rows are copied one at a time because the surface's pitch may be wider than width
        // * 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) +
                            static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                        &pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4],
                        static_cast<size_t>(width) * 4);
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    static Image& MakeImage(Transform& parent, const Vector2& pos, const Vector2& size, const Color& c) {
        Image& img = ::MakeImage("image", parent, pos, size);
        img.color = c;
        return img;
    }

    // Static because the window and context outlive the single fixture object that gtest makes for
    // each test.
    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    GLuint fbo = 0, colour = 0;
    int width = 0, height = 0;
    // RGBA bytes of the last Render, bottom row first.
    std::vector<uint8_t> pixels;
};

// Checks position, blending order and text placement in one frame. Blue is created after red under
// the same parent and must therefore cover it.
TEST_F(UiDraw, ImageAndTextLandWhereTheLayoutPutsThem) {
    Canvas& canvas = MakeCanvas();
    // 200 x 200 units at the centre: pixels 220..320 x 430..530 on 540 x 960.
    MakeImage(canvas.transform(), {0, 0}, {200, 200}, Color(1, 0, 0, 1));
    // Half-transparent blue over its right half.
    MakeImage(canvas.transform(), {100, 0}, {200, 200}, Color(0, 0, 1, 0.5f));
    // White text in the top band: 1080 x 200 units, pixels y 860..960.
    GameObject& label = MakeRect("score", canvas.transform(), {0, 860}, {1080, 200});
    Text& text = label.AddComponent<Text>();
    text.text = "88";
    text.fontSize = 120;
    text.font = FontFace::Bold;
    Render();

    ExpectColour(At(240, 480), {255, 0, 0, 255}, "red image");
    // Blue spans x 270..370, so x = 300 lies in the overlap and x = 360 over the black background.
    // Half alpha leaves 255 * 0.5 = 127.5 of each colour, which may round either way, hence the
    // wider tolerance.
    ExpectColour(At(300, 480), {128, 0, 127, 255}, "blue at half over red", 4);
    ExpectColour(At(360, 480), {0, 0, 128, 255}, "blue at half over black", 4);
    ExpectColour(At(215, 480), {0, 0, 0, 255}, "left of the image");
    ExpectColour(At(240, 535), {0, 0, 0, 255}, "above the image");

    // The glyphs sit centred in their band; nothing is drawn beside them.
    EXPECT_GT(MaxRed(230, 870, 310, 950), 250) << "text ink in the middle of the band";
    // Exactly 0 is expected because the background is black: even a faint antialiased edge
    // straying here would fail.
    EXPECT_EQ(MaxRed(0, 860, 180, 960), 0) << "band left of the text";
    EXPECT_EQ(MaxRed(360, 860, 540, 960), 0) << "band right of the text";
    // Finds the first fully inked pixel, since edge pixels are grey. If there is none, the zeroed
    // Rgba makes the white check below fail.
    const Rgba ink = [&] {
        for (int y = 870; y < 950; ++y)
            for (int x = 230; x < 310; ++x)
                if (At(x, y).r > 250) return At(x, y);
        return Rgba{};
    }();
    ExpectColour(ink, {255, 255, 255, 255}, "text is white");
}

// Covers sprite masks, both fill methods and group alpha side by side, with images far enough
// apart that no probe point touches a neighbour.
TEST_F(UiDraw, ShapesFillsAndGroupAlphaCutTheImage) {
    Canvas& canvas = MakeCanvas();
    // Each 200 x 200 units = 100 x 100 pixels; centres in pixels given below.
    Image& rounded = MakeImage(canvas.transform(), {-270, 600}, {200, 200}, Color(0, 1, 0, 1)); // (135, 780)
    rounded.sprite = Sprite::RoundedRect(60);
    Image& circle = MakeImage(canvas.transform(), {270, 600}, {200, 200}, Color(0, 1, 0, 1)); // (405, 780)
    circle.sprite = Sprite::Circle();
    Image& half = MakeImage(canvas.transform(), {-270, 0}, {200, 200}, Color(0, 1, 0, 1)); // (135, 480)
    half.fillAmount = 0.5f;
    Image& quarter = MakeImage(canvas.transform(), {270, 0}, {200, 200}, Color(0, 1, 0, 1)); // (405, 480)
    quarter.fillMethod = FillMethod::Radial360;
    quarter.fillOrigin = FillOrigin::Top;
    quarter.fillAmount = 0.25f;
    Image& faded = MakeImage(canvas.transform(), {0, -600}, {200, 200}, Color(0, 1, 0, 1)); // (270, 180)
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& empty = MakeImage(canvas.transform(), {0, 600}, {100, 100}, Color(1, 1, 1, 1));
    empty.fillAmount = 0.0f;
    Render();

    const Rgba green{0, 255, 0, 255}, black{0, 0, 0, 255};
    ExpectColour(At(135, 780), green, "rounded centre");
    // The radius of 60 units is 30 pixels, so this corner's arc is centred at (115, 800). The
    // probe is 28 pixels away on both axes, about 39.6 in all, and so outside the arc, while the
    // next probe at the same height lies on the straight edge.
    ExpectColour(At(87, 828), black, "rounded corner cut off");
    ExpectColour(At(135, 828), green, "rounded top edge middle");
    ExpectColour(At(405, 780), green, "circle centre");
    // 43 pixels off centre on both axes is about 60.8 away, beyond the radius of 50 but still
    // within the square that starts at (355, 730).
    ExpectColour(At(362, 737), black, "outside the circle, inside its square");
    ExpectColour(At(405, 826), green, "circle top");
    // The image spans x 85..185, so a half fill ends at x = 135, between the two probes.
    ExpectColour(At(100, 480), green, "left half filled");
    ExpectColour(At(170, 480), black, "right half empty");
    // A quarter turn from the top runs clockwise and fills just the upper right quadrant; the
    // three probes sit 25 pixels off the centre (405, 480) on both axes.
    ExpectColour(At(430, 505), green, "radial quarter: top right");
    ExpectColour(At(380, 505), black, "radial quarter: top left");
    ExpectColour(At(430, 455), black, "radial quarter: bottom right");
    ExpectColour(At(270, 180), {0, 128, 0, 255}, "group alpha 0.5", 4);
    ExpectColour(At(270, 780), black, "fill amount 0 draws nothing");
}

// The square covers x 170..370 and y 380..580. A plain filled square would pass the two ink
// checks, so the empty corner is what proves that the glyph's shape is used.
TEST_F(UiDraw, IconGlyphIsDrawnInItsOwnShape) {
    Canvas& canvas = MakeCanvas();
    Image& play = MakeImage(canvas.transform(), {0, 0}, {400, 400}, Color(1, 1, 1, 1)); // 200 px square
    play.sprite = Sprite::Icon(Icons::Play);
    play.preserveAspect = true;
    Render();
    // The play triangle points right: ink at its left middle, none at the right top corner.
    EXPECT_GT(At(200, 480).r, 250);
    EXPECT_GT(At(250, 480).r, 250);
    EXPECT_EQ(MaxRed(355, 560, 370, 580), 0);
}

TEST_F(UiDraw, TextAlignmentPutsTheInkAtTheChosenSideOfTheRectangle) {
    Canvas& canvas = MakeCanvas();
    // A 800 x 400 unit box (400 x 200 px, x 70..470, y 380..580) holding one short word.
    struct Case {
        TextAnchor anchor;
        int x0, x1, y0, y1; // pixel box where all the ink must be
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 70, 170, 500, 580},
        {TextAnchor::MiddleCenter, 200, 340, 440, 520},
        {TextAnchor::LowerRight, 370, 470, 380, 460},
    };
    Text& t = MakeRect("t", canvas.transform(), {0, 0}, {800, 400}).AddComponent<Text>();
    t.text = "Wig";
    t.fontSize = 64;
    // The same Text object is reused, so this also shows that a new alignment takes effect on an
    // already drawn text.
    for (const Case& c : cases) {
        t.alignment = c.anchor;
        Render();
        int inside = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Pixels below half brightness are skipped, so soft glyph edges do not count as
                // ink on either side.
                if (At(x, y).r < 128) continue;
                (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1 ? inside : outside) += 1;
            }
        // Both counts are needed: with no text drawn at all, `outside` would be 0 as well.
        EXPECT_GT(inside, 50) << static_cast<int>(c.anchor);
        EXPECT_EQ(outside, 0) << static_cast<int>(c.anchor);
    }
}

// lastStats describes the latest draw alone, so each expected number is the count of texts
// rendered afresh in that one Render, not a running total.
TEST_F(UiDraw, TextsAreRenderedOnceUntilTheyChange) {
    Canvas& canvas = MakeCanvas();
    Text& a = MakeRect("a", canvas.transform(), {0, 200}, {800, 200}).AddComponent<Text>();
    a.text = "Best 12";
    Text& b = MakeRect("b", canvas.transform(), {0, -200}, {800, 200}).AddComponent<Text>();
    b.text = "Tap to restart";
    Render();
    EXPECT_EQ(UiRenderer::lastStats().textRenders, 2);
    a.color = Color(1, 0, 0, 0.5f); // colour and alpha need no new rendering
    // Squeezing the transform changes where and how wide the text is drawn, but is expected to
    // reuse the existing rendering.
    b.transform().SetLocalScale({0.5f, 1, 1});
    Render();
    EXPECT_EQ(UiRenderer::lastStats().textRenders, 0);
    a.text = "Best 13";
    Render();
    // Only `a` has new content; `b` must not be rendered again along with it.
    EXPECT_EQ(UiRenderer::lastStats().textRenders, 1);
    Resize(1080, 1920); // a sharper screen renders at the new pixel size
    Render();
    // The canvas scale goes from 0.5 to 1 pixel per unit, so both texts need new renderings
    // although neither was touched.
    EXPECT_EQ(UiRenderer::lastStats().textRenders, 2);
}

TEST_F(UiDraw, GlStateIsLeftAsFound) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.transform(), {0, 0}, {200, 200}, Color(1, 0, 0, 1));
    Text& t = MakeRect("t", canvas.transform(), {0, 300}, {600, 200}).AddComponent<Text>();
    t.text = "state";
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glActiveTexture(GL_TEXTURE3);
    glViewport(10, 20, 30, 40);
    UiRenderer::Draw(width, height);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint v[4], src = 0, dst = 0, active = 0, program = -1;
    glGetIntegerv(GL_VIEWPORT, v);
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[3], 40);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_EQ(active, GL_TEXTURE3);
    EXPECT_EQ(program, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
}

// The window's pass, entered in the state RenderHooks documents, leaves that state (it sets it
// rather than asking GL for it).
TEST_F(UiDraw, WindowPassLeavesTheDocumentedState) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.transform(), {0, 0}, {200, 200}, Color(1, 0, 0, 1));
    Text& t = MakeRect("t", canvas.transform(), {0, 300}, {600, 200}).AddComponent<Text>();
    t.text = "state";
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    RenderHooks::drawUi(width, height);
    ASSERT_GT(UiRenderer::lastStats().quads, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint v[4], state[9] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &state[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &state[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &state[3]);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &state[4]);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state[5]);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &state[6]);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &state[7]);
    glGetIntegerv(GL_CURRENT_PROGRAM, &state[8]);
    EXPECT_EQ(v[2], width);
    EXPECT_EQ(v[3], height);
    const GLint want[9] = {
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_TEXTURE0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(state[i], want[i]) << "state " << i;
}

// A small sample screen, saved for a look: a rounded play button with an icon and a label, a
// score and a gem counter.
TEST_F(UiDraw, SampleScreenshot) {
    Resize(540, 960);
    Canvas& canvas = MakeCanvas();
    GameObject& score = MakeRect("score", canvas.transform(), {0, 0}, {1080, 260});
    RectTransform& srt = *score.GetComponent<RectTransform>();
    // Anchored across the whole top edge, so the width follows the canvas and sizeDelta.x is 0.
    // With the pivot on the top edge, -120 is the gap from the canvas top to the text's rectangle.
    // These values replace the ones passed to MakeRect.
    srt.SetAnchors({0, 1}, {1, 1});
    srt.pivot = {0.5f, 1};
    srt.anchoredPosition = {0, -120};
    srt.sizeDelta = {0, 260};
    Text& scoreText = score.AddComponent<Text>();
    scoreText.text = "128";
    scoreText.fontSize = 200;
    scoreText.font = FontFace::Bold;
    scoreText.shadow = true;
    scoreText.shadowColor = Color(0, 0, 0, 0.35f);
    scoreText.outline = true;
    scoreText.outlineColor = Color(0.12f, 0.2f, 0.4f, 1);
    scoreText.outlineWidth = 6;

    GameObject& gems = MakeRect("gems", canvas.transform(), {0, 0}, {300, 90});
    RectTransform& grt = *gems.GetComponent<RectTransform>();
    grt.SetAnchors({1, 1}, {1, 1});
    // Anchor and pivot are both the top right corner, so the counter stays 40 units in from that
    // corner on a canvas of any width.
    grt.pivot = {1, 1};
    grt.anchoredPosition = {-40, -40};
    Image& gemBg = gems.AddComponent<Image>();
    gemBg.sprite = Sprite::Circle();
    gemBg.color = Color(0, 0, 0, 0.35f);
    Image& gem = MakeImage(gems.transform(), {-100, 0}, {56, 56}, Color(0.45f, 0.85f, 1.0f, 1));
    gem.sprite = Sprite::Icon(Icons::Diamond);
    gem.preserveAspect = true;
    Text& gemText = MakeRect("count", gems.transform(), {35, 0}, {180, 80}).AddComponent<Text>();
    gemText.text = "1 250";
    gemText.fontSize = 48;
    gemText.font = FontFace::Bold;
    gemText.alignment = TextAnchor::MiddleLeft;

    Image& button = MakeImage(canvas.transform(), {0, -300}, {560, 180}, Color(1.0f, 0.78f, 0.2f, 1));
    button.sprite = Sprite::RoundedRect(48);
    button.gameObject().name = "TapToPlay";
    Image& icon = MakeImage(button.transform(), {-170, 0}, {90, 90}, Color(0.18f, 0.14f, 0.3f, 1));
    icon.sprite = Sprite::Icon(Icons::Play);
    icon.preserveAspect = true;
    Text& label = MakeRect("label", button.transform(), {50, 0}, {380, 160}).AddComponent<Text>();
    label.text = "PLAY";
    label.fontSize = 84;
    label.font = FontFace::Bold;
    label.color = Color(0.18f, 0.14f, 0.3f, 1);

    Image& ring = MakeImage(canvas.transform(), {0, 150}, {260, 260}, Color(1, 1, 1, 0.9f));
    ring.sprite = Sprite::Circle();
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    // 0.7 of a turn is 252 degrees, starting from the top.
    ring.fillAmount = 0.7f;
    Text& count = MakeRect("countdown", ring.transform(), {0, 0}, {200, 200}).AddComponent<Text>();
    count.text = "3";
    count.fontSize = 120;
    count.font = FontFace::Bold;
    count.color = Color(0.25f, 0.3f, 0.55f, 1);
    count.outline = true;
    count.outlineColor = Color(1, 1, 1, 1);
    count.outlineWidth = 4;

    Text& hint = MakeRect("hint", canvas.transform(), {0, -600}, {900, 200}).AddComponent<Text>();
    // The accented letters and signs take the text beyond ASCII.
    hint.text = "Tap anywhere to turn the arrow — élan, ÜBER, ×2";
    hint.fontSize = 44;
    hint.color = Color(1, 1, 1, 0.8f);

    Render(Color(0.36f, 0.55f, 0.78f, 1));
    SavePng("ui-sample.png");
    // The landscape pass overwrites `pixels`, so the portrait frame is kept for the checks below.
    // Resize then restores the width that At uses for its index; frame and width have to match.
    const std::vector<uint8_t> portrait = pixels;
    Resize(1280, 720); // landscape: the same layout on a wider canvas
    Render(Color(0.36f, 0.55f, 0.78f, 1));
    SavePng("ui-sample-landscape.png");
    Resize(540, 960);
    pixels = portrait;
    // The label's dark ink shows on the button's yellow.
    int darkest = 255;
    // The box lies inside the button, which covers x 130..410 and y 285..375. The button's red is
    // 255 and the label's about 46, so a value under 100 can only come from the label's ink.
    for (int y = 300; y < 360; ++y)
        for (int x = 240; x < 360; ++x)
            darkest = std::min(darkest, At(x, y).r);
    EXPECT_LT(darkest, 100);
    // x = 220 is right of the icon, which ends near 208. The colour is the button's own: 0.78 *
    // 255 = 199 and 0.2 * 255 = 51.
    ExpectColour(At(220, 300), {255, 199, 51, 255}, "button face between icon and label", 2);
}
} // namespace

namespace {
// Russian, Japanese and Korean letters draw as glyphs of their own: three different letters give
// three different shapes, none of them the missing-glyph box. Cyrillic needs no fallback font.
TEST_F(UiDraw, RussianJapaneseAndKoreanLabelsDrawGlyphsNotBoxes) {
    // Earlier tests may have opened fonts; closing them makes the fallback count start from
    // nothing.
    Fonts::CloseAll();
    // Draws up to three letters in a row and returns one mask for each. It starts from a reset, so
    // letters of the previous call cannot show through.
    const auto draw = [this](const std::vector<std::string>& letters) {
        ResetProcessState();
        Canvas& canvas = MakeCanvas();
        for (size_t i = 0; i < letters.size(); ++i) {
            Text& t = MakeRect("letter", canvas.transform(), {-300.0f + 200.0f * static_cast<float>(i), 0.0f},
                               {180.0f, 180.0f})
                          .AddComponent<Text>();
            t.text = letters[i];
            t.font = FontFace::Bold;
            t.fontSize = 120.0f;
            t.color = {1, 1, 1, 1};
        }
        Render();
        // Each letter's ink as a mask over its own box (canvas scale 0.5: 90 px boxes).
        std::vector<std::vector<bool>> masks;
        for (size_t i = 0; i < letters.size(); ++i) {
            // Must mirror the position formula above: the letters are centred at x = 120, 220 and
            // 320. With 90 pixel boxes 100 apart, no mask picks up a neighbour's ink. Each mask
            // has 8100 entries in the same order, so two can be compared index by index.
            const int cx = width / 2 + static_cast<int>((-300.0f + 200.0f * static_cast<float>(i)) * 0.5f);
            std::vector<bool> m;
            for (int y = height / 2 - 45; y < height / 2 + 45; ++y)
                for (int x = cx - 45; x < cx + 45; ++x)
                    m.push_back(At(x, y).r > 128);
            masks.push_back(std::move(m));
        }
        return masks;
    };
    const auto ink = [](const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); };
    // Share of differing pixels among those inked in either mask. `both` counts the union and
    // `one` the pixels set in just one of them: 250 of 1000 is 0.25 and counts as different, 150
    // of 1000 does not. Two blank masks count as alike, which also avoids dividing by zero.
    const auto differ = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        long both = 0, one = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            both += a[i] || b[i];
            one += a[i] != b[i];
        }
        return both > 0 && static_cast<double>(one) / static_cast<double>(both) > 0.2;
    };
    // Cyrillic is the text font's own: no fallback font is opened for it.
    const auto russian = draw({"Ж", "Д", "Я"});
    EXPECT_EQ(Fonts::OpenFallbackCount(), 0);
    // A codepoint no font has: the box.
    const std::vector<bool> box = draw({"\U0010FFFD"})[0];
    // A blank box mask would differ from any inked letter and make the comparisons below
    // meaningless, so the test stops here.
    ASSERT_GT(ink(box), 20);
    const std::vector<std::vector<std::string>> scripts = {
        {"Ж", "Д", "Я"}, {"日", "本", "語"}, {"한", "국", "어"}};
    for (const auto& letters : scripts) {
        // The Cyrillic masks are reused rather than drawn again.
        const auto masks = letters[0] == "Ж" ? russian : draw(letters);
        for (size_t i = 0; i < masks.size(); ++i) {
            EXPECT_GT(ink(masks[i]), 60) << letters[i];
            EXPECT_TRUE(differ(masks[i], box)) << letters[i] << " draws the missing-glyph box";
            // The index wraps round, so with three letters this compares 0 with 1, 1 with 2 and 2
            // with 0, which is every pair.
            EXPECT_TRUE(differ(masks[i], masks[(i + 1) % masks.size()]))
                << letters[i] << " looks like the next";
        }
    }
    // Shows that the count does rise when a fallback is used, so the earlier 0 for Cyrillic means
    // something.
    EXPECT_GT(Fonts::OpenFallbackCount(), 0);
}
} // namespace
