#include "tests/support/WidgetTest.h"

#include <functional>

#include "effects/AlphaFade.h"
#include "effects/AlphaFades.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
class AlphaFadeTest : public WidgetTest {
  protected:
    // Pairs the way to add a drawable component with the way to read its alpha, so one test body
    // serves text, image and mesh.
    struct Kind {
        const char* name;
        std::function<void(GameObject&)> add;
        std::function<float(GameObject&)> alpha;
    };
    static const Kind* Kinds() {
        static const Kind kinds[] = {
            {"text", [](GameObject& o) { o.AddComponent<Text>().text = "+5"; },
             [](GameObject& o) { return o.GetComponent<Text>()->alpha(); }},
            {"image", [](GameObject& o) { o.AddComponent<Image>(); },
             [](GameObject& o) { return o.GetComponent<Image>()->alpha(); }},
            {"mesh renderer", [](GameObject& o) { o.AddComponent<MeshRenderer>(); },
             [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material()->color().a; }},
        };
        return kinds;
    }
};

TEST_F(AlphaFadeTest, FadesThenRemovesItselfAndSwitchesTheObjectOffUnlessKept) {
    for (int k = 0; k < 3; ++k) {
        for (const bool keep : {false, true}) {
            const Kind& kind = Kinds()[k];
            SCOPED_TRACE(std::string(kind.name) + (keep ? ", kept on" : ", switched off"));
            SetUp();
            GameObject& obj = GameObject::Create("Faded");
            kind.add(obj);
            obj.SetActive(false);
            Frame();

            AlphaFades::Start(obj, 0.25f, 0.5f, 0.25f, tween::EaseType::linear, keep);
            EXPECT_TRUE(obj.activeSelf());
            ASSERT_NE(obj.GetComponent<AlphaFade>(), nullptr);
            EXPECT_EQ(AlphaFade::Current(), obj.GetComponent<AlphaFade>());
            Run(0.25 + 0.25);
            EXPECT_NEAR(kind.alpha(obj), 0.625f, 0.03f) << "halfway";
            Run(0.5);
            EXPECT_FLOAT_EQ(kind.alpha(obj), 0.25f);
            EXPECT_EQ(obj.GetComponent<AlphaFade>(), nullptr);
            EXPECT_EQ(AlphaFade::Current(), nullptr);
            EXPECT_EQ(obj.activeSelf(), keep);
        }
    }
}

TEST_F(AlphaFadeTest, SwitchingTheObjectOffEndsTheFade) {
    GameObject& obj = GameObject::Create("Faded");
    Image& image = obj.AddComponent<Image>();
    // The fade is asked to keep the object on, so only the explicit SetActive(false) switches it
    // off.
    AlphaFades::Start(obj, 0.0f, 1.0f, 0.0f, tween::EaseType::linear, true);
    Run(0.5);
    obj.SetActive(false);
    Frame();
    EXPECT_EQ(obj.GetComponent<AlphaFade>(), nullptr);
    const float stopped = image.alpha();
    EXPECT_GT(stopped, 0.0f);
    obj.SetActive(true);
    // Longer than the half second the fade had left, so a resumed fade would show as a changed
    // alpha.
    Run(1.0);
    EXPECT_EQ(image.alpha(), stopped) << "the paused fade does not come back";
    EXPECT_TRUE(obj.activeSelf());
}
} // namespace
