#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
class UiEventsTest : public UiTest {
  protected:
    // A 200 x 100 button at pos (canvas units from the centre) that counts its clicks.
    Button& MakeButton(const std::string& name, Transform& parent, const Vector2& pos) {
        Image& img = MakeImage(name, parent, pos, {200, 100});
        Button& b = img.gameObject().AddComponent<Button>();
        // The name is captured by copy, because the callback runs long after the caller's string
        // may be gone.
        b.onClick.push_back([this, name] { clicks.push_back(name); });
        return b;
    }
    // Canvas units from the centre of a 540 x 960 screen to pixels.
    static Vector2 Px(const Vector2& fromCentre) { return Vector2(270, 480) + fromCentre * 0.5f; }
    std::vector<std::string> clicks;
};

// Records every pointer event it gets.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
  public:
    // Keeps a reference to the caller's list, so the list must outlive every event the probe can
    // receive.
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown() override { Note("down"); }
    void OnPointerUp() override { Note("up"); }
    void OnPointerEnter() override { Note("enter"); }
    void OnPointerExit() override { Note("exit"); }

  private:
    // The object's name goes in front, which shows who handled the event and not just that it
    // happened.
    void Note(const char* e) { log_.push_back(gameObject().name + ":" + e); }
    std::vector<std::string>& log_;
};

TEST_F(UiEventsTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    Canvas& canvas = MakeCanvas();
    MakeButton("A", canvas.transform(), {-300, 0});
    MakeButton("B", canvas.transform(), {300, 0});

    // Pressed on A and released on B: neither gets a click.
    Tap(Px({-300, 0}), Px({300, 0}));
    Tap(Px({300, 0}), Px({0, 500})); // released over nothing
    EXPECT_TRUE(clicks.empty());

    // A reaches from -400 to -200 across and from -50 to 50 up, so the release point is still
    // inside it.
    Tap(Px({-300, 0}), Px({-250, 20})); // moved, but still on A
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    // Press and release in one frame count too.
    Step([&] {
        Input::PointerDown(Px({300, 0}));
        Input::PointerUp(Px({300, 0}));
    });
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(UiEventsTest, EventsGoToTheNearestHandlerAboveTheTarget) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("Play", canvas.transform(), {0, 0});
    // A label covering the button takes the hit; the click travels up to the button.
    Text& label = MakeRect("label", button.transform(), {0, 0}, {200, 100}).AddComponent<Text>();
    label.text = "Play";
    std::vector<std::string> log;
    button.gameObject().AddComponent<Probe>(log);

    Step([&] { Input::PointerMove(Px({0, 0})); });
    // The probe sits on the button, so the hover was passed up from the label as well.
    EXPECT_EQ(log, std::vector<std::string>{"Play:enter"});
    EXPECT_TRUE(button.isHovered());
    Step([&] { Input::PointerDown(Px({0, 0})); });
    EXPECT_TRUE(button.isPressed());
    Step([&] { Input::PointerUp(Px({0, 0})); });
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // 400 units up is well clear of the button's half height of 50, which triggers the exit.
    Step([&] { Input::PointerMove(Px({0, 400})); });
    EXPECT_EQ(log, (std::vector<std::string>{"Play:enter", "Play:down", "Play:up", "Play:exit"}));
    EXPECT_FALSE(button.isHovered());
}

TEST_F(UiEventsTest, ATargetAboveTheButtonWithoutHandlersStillBlocksIt) {
    Canvas& canvas = MakeCanvas();
    MakeButton("Under", canvas.transform(), {0, 0});
    // A later sibling the size of the canvas. It takes the hit, and the search for a handler goes
    // up to its parents, never sideways to the button underneath.
    MakeImage("Cover", canvas.transform(), {0, 0}, {1080, 1920});
    Tap(Px({0, 0}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, SwitchedOffButtonsTakeNoClicks) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton("B", canvas.transform(), {0, 0});
    // First the button's own switch, then that of a group above it: either one alone is enough to
    // refuse the tap.
    b.interactable = false;
    Tap(Px({0, 0}));
    b.interactable = true;
    CanvasGroup& g = canvas.gameObject().AddComponent<CanvasGroup>();
    g.interactable = false;
    Tap(Px({0, 0}));
    EXPECT_TRUE(clicks.empty());
    // With both switches on again the same tap works, so the refusals came from the switches and
    // not from the position.
    g.interactable = true;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(UiEventsTest, ClickByNameClicksOnlyActiveReachableInteractableControls) {
    Canvas& canvas = MakeCanvas();
    Button& play = MakeButton("TapToPlay", canvas.transform(), {0, 0});
    Button& home = MakeButton("HomeButton", canvas.transform(), {0, 300});
    Button& hidden = MakeButton("Pause", canvas.transform(), {0, -300});
    hidden.gameObject().SetActive(false);
    Canvas& other = MakeCanvas("Other");
    Button& off = MakeButton("Revive_Out", other.transform(), {0, 0});
    // Disabling the canvas removes its controls although their own objects remain active.
    other.SetEnabled(false);

    // Names are listed in the order the buttons were made. Pause is left out for its inactive
    // object, Revive_Out for its disabled canvas.
    EXPECT_EQ(UiEvents::ActiveControlNames(), (std::vector<std::string>{"TapToPlay", "HomeButton"}));
    EXPECT_TRUE(UiEvents::ClickByName("TapToPlay"));
    EXPECT_FALSE(UiEvents::ClickByName("Pause"));
    EXPECT_FALSE(UiEvents::ClickByName("Revive_Out"));
    EXPECT_FALSE(UiEvents::ClickByName("Nothing"));

    home.interactable = false;
    EXPECT_FALSE(UiEvents::ClickByName("HomeButton"));
    // A control whose graphic takes no hits cannot be tapped, so it cannot be clicked by name.
    play.gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(UiEvents::ClickByName("TapToPlay"));

    other.SetEnabled(true);
    EXPECT_TRUE(UiEvents::ClickByName("Revive_Out"));
    // The refused calls must not have run any callback either, so just the two successful clicks
    // are recorded.
    EXPECT_EQ(clicks, (std::vector<std::string>{"TapToPlay", "Revive_Out"}));
    (void)off;
}

// Reads the game's view of the input every frame.
class InputReader : public Behaviour {
  public:
    // Running totals over all frames, so a press that slipped through in any earlier frame still
    // shows up in a later check.
    int presses = 0, releases = 0, backs = 0;
    bool overUi = false;
    void Update() override {
        presses += Input::GetMouseButtonDown(0);
        releases += Input::GetMouseButtonUp(0);
        backs += Input::BackPressed();
        overUi = Input::IsPointerOverUI();
    }
};

TEST_F(UiEventsTest, AModalOverlayThatCapturesTheInputGetsItAllUntilItLetsGo) {
    Canvas& game = MakeCanvas("Game");
    MakeButton("TapToPlay", game.transform(), {-300, 0});
    Canvas& overlay = MakeCanvas("Overlay", 100);
    // MakeButton has already added the callback that records the name, so this is the second one:
    // the click is recorded and then the overlay lets go.
    MakeButton("AdClose", overlay.transform(), {300, 0}).onClick.push_back([] {
        UiEvents::SetModalRoot(nullptr);
        Input::ReleaseCapture();
    });
    InputReader& reader = GameObject::Create("reader").AddComponent<InputReader>();

    // Two separate locks. The modal root confines taps and clicks by name to the overlay's
    // controls, and the capture hides presses and keys from code that reads the input directly.
    UiEvents::SetModalRoot(&overlay.gameObject());
    Input::Capture();
    // The game's control is not covered, yet neither a tap nor a scripted click reaches it.
    Tap(Px({-300, 0}));
    EXPECT_FALSE(UiEvents::ClickByName("TapToPlay"));
    EXPECT_EQ(UiEvents::ActiveControlNames(), std::vector<std::string>{"AdClose"});
    Step([] { Input::KeyDown(KeyCode::Escape); });
    EXPECT_EQ(reader.presses, 0);
    EXPECT_EQ(reader.backs, 0);
    // While the input is captured the game is told that the pointer is over UI, so it does not
    // treat a tap as its own.
    EXPECT_TRUE(reader.overUi);
    EXPECT_TRUE(clicks.empty());

    // The overlay's own control works, and letting go in its click hands the game nothing of
    // that frame: the release counts from the next one.
    Step([] { Input::KeyUp(KeyCode::Escape); });
    Tap(Px({300, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"AdClose"});
    // The click ran in the frame of the release, yet the game must not see that release as the end
    // of a press it never saw begin.
    EXPECT_EQ(reader.releases, 0);
    // An empty spot outside the button: the press reaches the game's reader, which shows that the
    // capture has ended.
    Step([&] { Input::PointerDown(Px({0, 400})); });
    EXPECT_EQ(reader.presses, 1);
    Tap(Px({-300, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"AdClose", "TapToPlay"}));
    EXPECT_TRUE(UiEvents::ClickByName("TapToPlay"));
}

TEST_F(UiEventsTest, ButtonTintShowsPressAndSwitchedOffState) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton("B", canvas.transform(), {0, 0});
    // No fade, so the tint reaches its final value within a single frame and can be compared
    // exactly.
    b.fadeDuration = 0.0f;
    Image& img = *b.gameObject().GetComponent<Image>();
    Step([&] { Input::PointerDown(Px({0, 0})); });
    EXPECT_EQ(img.tint, b.pressedColor);
    EXPECT_EQ(img.color, Color(1.0f)) << "the colour itself is left to fades";
    Step([&] { Input::PointerUp(Px({0, 0})); });
    // The pointer is still over the button after the release, so it returns to the highlighted
    // colour.
    EXPECT_EQ(img.tint, b.highlightedColor);
    b.interactable = false;
    // The switch shows on the next frame without any input, and it outranks the hover that is
    // still in effect.
    Step();
    EXPECT_EQ(img.tint, b.disabledColor);
}
} // namespace
