#include "gameplay/AmbientParticles.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
// An effect on a camera like the game's, at any window shape.
AmbientParticles& MakeEffect(AmbientParticles::Kind kind) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 13.0f;
    World::Get().BeginBuild();
    AmbientParticles& fx = GameObject::Create("Effect", &cam.transform()).AddComponent<AmbientParticles>();
    // Kind and count are set before EndBuild; the test then finds 20 particles without stepping a
    // frame.
    fx.kind = kind;
    fx.count = 20;
    World::Get().EndBuild();
    return fx;
}

TEST(AmbientParticles, SnowFallsBubblesRiseSparklesDriftAndAllStayOverTheView) {
    struct Case {
        AmbientParticles::Kind kind;
        int direction; // of the view height: -1 down, +1 up
    };
    const Case cases[] = {{AmbientParticles::Kind::Snow, -1},
                          {AmbientParticles::Kind::Bubbles, 1},
                          {AmbientParticles::Kind::Sparkles, 1}};
    for (const Case& c : cases) {
        ResetProcessState();
        Screen::Set(1280, 720);
        AmbientParticles& fx = MakeEffect(c.kind);
        ASSERT_EQ(fx.particleCount(), 20);
        std::vector<float> before;
        for (int i = 0; i < fx.particleCount(); ++i)
            before.push_back(fx.ViewPosition(i).y);
        StepFrames(6); // a tenth of a second: nothing wraps round yet
        int moved = 0;
        for (int i = 0; i < fx.particleCount(); ++i) {
            const Vector2 at = fx.ViewPosition(i);
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LT(at.x, 1.0f);
            const float dy = at.y - before[static_cast<size_t>(i)];
            // A jump of half the view or more counts as a wrap, not as motion: snow going from
            // 0.02 to 0.98 has dy = 0.96 and is left out. Otherwise the product with the direction
            // must be positive, as in -0.01 * -1.
            if (std::abs(dy) < 0.5f) moved += (dy * static_cast<float>(c.direction) > 0.0f);
        }
        // Leaves room for two particles that wrapped or stood still.
        EXPECT_GE(moved, 18) << static_cast<int>(c.kind);
        // Spread across the whole (wide) view, behind the road: one material for the whole effect.
        float minX = 1e9f, maxX = -1e9f;
        const Material* shared = nullptr;
        for (Transform* p : fx.transform().children()) {
            minX = std::min(minX, p->localPosition().x);
            maxX = std::max(maxX, p->localPosition().x);
            EXPECT_EQ(p->localPosition().z, fx.depth);
            const Material* m = p->gameObject().GetComponent<MeshRenderer>()->sharedMaterial().get();
            if (!shared) shared = m;
            // Compares addresses, so equal but separate materials would fail.
            EXPECT_EQ(m, shared);
        }
        const float halfWidth = Camera::main()->viewHalfWidth();
        EXPECT_LT(minX, -0.5f * halfWidth);
        EXPECT_GT(maxX, 0.5f * halfWidth);
        // Destroys the effect and its camera, so no reference from this case may be used
        // afterwards.
        World::Get().Clear();
    }
}
} // namespace
