#include "tests/effects/WidgetTest.h"

#include <vector>

#include "effects/ScreenFader.h"
#include "platform/ui/Image.h"

namespace {
class ScreenFaderTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Canvas& canvas = MakeCanvas();
        GameObject& screenImage = MakeUi("FaderImage", canvas.transform());
        screenImage.GetComponent<RectTransform>()->StretchToParent();
        image = &screenImage.AddComponent<Image>();
        image->color = {0.0f, 0.0f, 0.0f, 1.0f};
        // Off at first, so the blocking seen in the test can only come from Fade.
        image->raycastTarget = false;
        screenImage.SetActive(false);
        fader = &GameObject::Create("Fader", &canvas.transform()).AddComponent<ScreenFader>();
        fader->image = image;
        fader->fadeDuration = 0.3f;
        Frame();
    }
    bool ImageOn() const { return image->gameObject().activeSelf(); }

    Image* image = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, FadesOnRealTimeWhilePausedAndBlocksTapsUntilItEnds) {
    Time::SetTimeScale(0.0f);
    const Vector2 centre(270, 480);
    const double start = now;
    double midpoint = -1.0;
    float alphaAtMidpoint = -1.0f;
    int calls = 0;
    // The action records the alpha it sees, which shows that it runs while the screen is fully
    // black.
    fader->Fade([&] {
        ++calls;
        midpoint = now;
        alphaAtMidpoint = image->alpha();
    });
    EXPECT_TRUE(ImageOn());
    // No frame has passed since Fade, so the blocking starts with the call itself.
    EXPECT_EQ(UiEvents::RaycastObject(centre), &image->gameObject()) << "taps under the fader are blocked";

    std::vector<float> alphas;
    // The limit of 200 frames ends the loop if the image is not switched off.
    for (int i = 0; i < 200 && ImageOn(); ++i) {
        Frame();
        if (ImageOn()) alphas.push_back(image->alpha());
    }
    const double end = now;
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(alphaAtMidpoint, 1.0f);
    EXPECT_GE(midpoint - start, 0.3 - 1e-6);
    // Each half may run up to three frames over its 0.3 s.
    EXPECT_LE(midpoint - start, 0.3 + 3 * dt);
    EXPECT_GE(end - midpoint, 0.3 - 1e-6);
    EXPECT_LE(end - midpoint, 0.3 + 3 * dt);
    EXPECT_FALSE(ImageOn());
    EXPECT_EQ(image->alpha(), 0.0f);
    EXPECT_EQ(image->color.r, 0.0f) << "the colour is kept";
    EXPECT_EQ(UiEvents::RaycastObject(centre), nullptr);

    // Up to full black, then back down.
    size_t peak = 0;
    // Climbs while the alpha does not fall, so a stretch at full black belongs to the rise. After
    // that, no sample may be higher than the one before it.
    while (peak + 1 < alphas.size() && alphas[peak + 1] >= alphas[peak])
        ++peak;
    EXPECT_EQ(alphas[peak], 1.0f);
    for (size_t i = peak + 1; i < alphas.size(); ++i)
        EXPECT_LE(alphas[i], alphas[i - 1]);
}

TEST_F(ScreenFaderTest, TwoFadesAtOnceEachCallTheirActionOnce) {
    std::vector<double> calledAt[2];
    const double first = now;
    fader->Fade([&] { calledAt[0].push_back(now); });
    // The second fade starts while the first is still darkening. Neither replaces the other: the
    // actions are due about 0.3 s and 0.4 s after the first call.
    Run(0.1);
    const double second = now;
    fader->Fade([&] { calledAt[1].push_back(now); });
    // Long enough for the second fade, which is due to end at about 0.1 + 0.6 = 0.7 s.
    Run(1.0);

    ASSERT_EQ(calledAt[0].size(), 1u);
    ASSERT_EQ(calledAt[1].size(), 1u);
    EXPECT_NEAR(calledAt[0][0] - first, 0.3, 3 * dt);
    EXPECT_NEAR(calledAt[1][0] - second, 0.3, 3 * dt);
    EXPECT_FALSE(ImageOn());
    EXPECT_EQ(image->alpha(), 0.0f);
}

} // namespace
