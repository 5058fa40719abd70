#pragma once
// A fixture for drawing tests: the game window (540 x 960, no multisampling, no vsync, every
// frame drawn, nothing remembered) opened once per suite, frames driven by hand and read back before
// presenting.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshots.h"
#include "platform/window/Window.h"
#include "tests/support/FrameStepping.h"

class GlSceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WindowOptions o;
        o.restoreSaved = false;
        o.msaaSamples = 0;
        o.vsync = false;
        o.drawOnlyChanges = false;
        // The error text is stored here and asserted in SetUp(), so a test that finds no window
        // fails with the reason.
        openError() = Window::Open(o);
    }
    static void TearDownTestSuite() {
        // The world is reset while the window is still open, so scene objects are gone before the
        // window closes.
        ResetProcessState();
        Window::Close();
    }
    // A function-local static gives the header one shared string without a definition in a source
    // file.
    static std::string& openError() {
        static std::string e;
        return e;
    }

    void SetUp() override {
        ASSERT_TRUE(Window::IsOpen()) << openError();
        ResetProcessState();
        // A test may leave another size behind, as the window-shape test ends at 400 x 960, so the
        // size is set again here.
        Resize(540, 960);
    }
    void TearDown() override { ResetProcessState(); }

    // Pumps once so that the size change is handled before it is checked. A failed ASSERT returns
    // from this function, not from the test that called it.
    void Resize(int w, int h) {
        Window::SetSize(w, h);
        Window::PumpEvents();
        ASSERT_EQ(Window::drawableWidth(), w);
        ASSERT_EQ(Window::drawableHeight(), h);
    }

    // One whole frame; the pixels are read after drawing and before presenting.
    FrameImage Frame() {
        frameTime_ += kFrameStep;
        StepFrameAt(kFrameStep, frameTime_, Window::PumpEvents);
        FrameImage img = Screenshots::ReadPixels(Window::drawableWidth(), Window::drawableHeight());
        Window::Present();
        return img;
    }

    // An orthographic camera looking along +z from z = -20 (world x right and y up on screen).
    Camera& FrontCamera(float orthographicSize = 5.0f, const Color& background = {0, 0, 0, 1}) {
        GameObject& o = GameObject::Create("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition({0, 0, -20});
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = orthographicSize;
        c.backgroundColor = background;
        c.nearClip = 0.1f;
        c.farClip = 100.0f;
        return c;
    }

    // The classic three-quarter view from above, front and left, looking at target.
    Camera& ThreeQuarterCamera(const Vector3& target, float orthographicSize, const Color& background) {
        GameObject& o = GameObject::Create("Main Camera");
        o.tag = "MainCamera";
        // The rotation is set first because the position is computed from the forward direction it
        // gives.
        o.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
        // Steps back 60 units along the view, which puts the target between the clip planes at 1
        // and 200.
        o.transform().SetPosition(target - o.transform().forward() * 60.0f);
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = orthographicSize;
        c.backgroundColor = background;
        c.nearClip = 1.0f;
        c.farClip = 200.0f;
        return c;
    }

    static GameObject& MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                                  std::shared_ptr<Material> m, const Vector3& pos = {0, 0, 0},
                                  const Vector3& scale = {1, 1, 1}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(pos);
        o.transform().SetLocalScale(scale);
        o.AddComponent<MeshFilter>(std::move(mesh));
        o.AddComponent<MeshRenderer>(std::move(m));
        return o;
    }

    // The default fog colour has zero alpha, which turns height fog off for the block.
    static std::shared_ptr<Material> BlockMaterial(const Color& top, const Color& front, const Color& left,
                                                   const Color& fog = {0, 0, 0, 0}) {
        auto m = std::make_shared<Material>(ShaderKind::Block);
        m->SetColor("_TopColor", top);
        m->SetColor("_FrontColor", front);
        m->SetColor("_LeftColor", left);
        m->SetColor("_FogColor", fog);
        return m;
    }

    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->SetColor("_Color", c);
        return m;
    }

    // The pixel where a world point lands, origin bottom left.
    static std::array<uint8_t, 4> PixelAt(const FrameImage& img, const Camera& cam, const Vector3& world) {
        // The casts drop the fraction, so a point at 270.8 reads pixel 270, the one that contains
        // it.
        const Vector3 s = cam.WorldToScreenPoint(world);
        return img.AtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Compares red, green and blue in 0..255 steps and ignores alpha. A channel of 0.5 becomes
    // 127.5, rounds to 128 and, at the default tolerance, accepts 125 to 131.
    static bool Near(const std::array<uint8_t, 4>& px, const Color& c, int tolerance = 3) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(static_cast<int>(px[static_cast<size_t>(i)]) -
                         static_cast<int>(std::lround(c[i] * 255.0f))) > tolerance)
                return false;
        return true;
    }

    double frameTime_ = 0.0;
};

inline std::string Describe(const std::array<uint8_t, 4>& px) {
    return "(" + std::to_string(px[0]) + ", " + std::to_string(px[1]) + ", " + std::to_string(px[2]) + ")";
}
