#include "tests/effects/WidgetTest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "effects/ButtonPress.h"
#include "effects/PressableObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"

namespace {
class ButtonFeedbackTest : public WidgetTest {};

TEST_F(ButtonFeedbackTest, CanvasButtonIgnoresAQuickSecondClickAndActsAfterTheZoomOutWhilePaused) {
    Canvas& canvas = MakeCanvas();
    GameObject& obj = MakeUi("Pause", canvas.transform(), {0, 0}, {200, 200});
    obj.AddComponent<Image>();
    ButtonPress& button = obj.AddComponent<ButtonPress>();
    std::vector<double> actions;
    button.onClick.push_back([&] { actions.push_back(now); });
    Frame();
    // With game time stopped, the zoom and the delayed action have to advance on real time.
    Time::SetTimeScale(0.0f);

    const Vector2 centre(270, 480);
    Frame([&] { Input::PointerDown(centre); });
    Frame([&] { Input::PointerUp(centre); }); // the click
    const double clickedAt = now;
    EXPECT_TRUE(button.running);
    Frame();
    EXPECT_GT(obj.transform().localScale().x, 1.0f);
    // The click reaches the object, hence true, but the single entry in actions below shows that
    // it had no effect.
    EXPECT_TRUE(UiEvents::ClickByName("Pause")) << "a second click while it runs";
    Run(0.5);

    ASSERT_EQ(actions.size(), 1u);
    // The action may come up to two frames after timeZoomOut, but not before it.
    EXPECT_GE(actions[0] - clickedAt, button.timeZoomOut - 1e-6);
    EXPECT_LE(actions[0] - clickedAt, button.timeZoomOut + 2 * dt);
    EXPECT_FALSE(button.running);
    EXPECT_LE(obj.transform().localScale().x, 1.2f);

    button.OnPointerClick();
    Run(0.5);
    EXPECT_EQ(actions.size(), 2u) << "a click after the feedback ended counts";

    // Switching off and on again puts the scale back to one.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(obj.transform().localScale(), Vec3::one);
}

class CountingButton : public PressableObject {
  public:
    int clicks = 0;

  protected:
    void ClickedButton() override { ++clicks; }
};

TEST_F(ButtonFeedbackTest, PressableObjectZoomsWithThePointerAndClicksOnAReleaseOverIt) {
    std::vector<std::string> lines;
    // The listener captures the local lines by reference, so it must be removed before the test
    // returns.
    const int listener =
        Log::AddListener([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    GameObject& obj = GameObject::Create("Pressable");
    obj.transform().SetLocalScale({2, 2, 2});
    CountingButton& button = obj.AddComponent<CountingButton>();
    Frame();
    // The target is 1.2 times the object's own scale: 2 * 1.2 = 2.4.
    EXPECT_EQ(button.toScale, Vector3(2.4f, 2.4f, 2.4f));

    button.OnPointerEnter();
    Run(0.05);
    const float halfway = obj.transform().localScale().x;
    EXPECT_GT(halfway, 2.0f);
    EXPECT_LT(halfway, 2.4f);
    button.OnPointerExit();
    Frame();
    EXPECT_LT(obj.transform().localScale().x, halfway) << "shrinks back from where it stood";
    Run(0.3);
    EXPECT_EQ(obj.transform().localScale(), button.fromScale);

    // Both releases in this test happen at the same point. What decides is whether OnPointerEnter
    // came without a later exit.
    Frame([] { Input::PointerUp({0, 0}); });
    EXPECT_EQ(button.clicks, 0) << "released elsewhere";

    button.OnPointerEnter();
    Run(0.2);
    EXPECT_EQ(obj.transform().localScale(), button.toScale);
    Frame([] { Input::PointerUp({0, 0}); });
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(button.running);
    EXPECT_FALSE(button.onPos);
    button.OnPointerEnter(); // ignored while the end sequence runs
    Run(0.3);
    EXPECT_FALSE(button.running);
    EXPECT_EQ(obj.transform().localScale(), button.fromScale);
    Log::RemoveListener(listener);
    // Each of the two releases logs a line, including the one that did not count as a click.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ButtonUp"), 2);
}
} // namespace
