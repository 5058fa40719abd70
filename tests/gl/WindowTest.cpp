#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/Screenshots.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/UiBuilders.h"

namespace {
TEST(WindowSize, FitsTheUsableAreaKeepingItsShapeAndTheMinimum) {
    struct Case {
        int w, h, usableW, usableH;
        WindowSize want;
    };
    // Shrinking uses one factor for both sides. 540 x 960 on a height of 720 scales by 0.75 to 405
    // x 720; 2000 x 1000 on a width of 1280 scales by 0.64 to 1280 x 640.
    const Case cases[] = {
        {540, 960, 1920, 1080, {540, 960}},
        {540, 960, 1280, 720, {405, 720}}, // too tall: shrinks, still portrait
        {2000, 1000, 1280, 1024, {1280, 640}},
        {100, 100, 1920, 1080, {270, 480}}, // below the minimum
        {0, -5, 1920, 1080, {540, 960}},    // nonsense: the default
        {540, 960, 0, 0, {540, 960}},       // display unknown
        {540, 960, 250, 400, {250, 400}},   // a display smaller than the minimum wins
    };
    for (const Case& c : cases) {
        const WindowSize s = FitWindowSize(c.w, c.h, c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.want.width) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.height, c.want.height) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
    }
}

TEST(WindowOpen, WithoutADisplayTheErrorPointsToHeadless) {
    // Override priority makes the hint win over a video driver chosen in the environment. It is
    // reset straight after the attempt, because later tests need a real display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-display", SDL_HINT_OVERRIDE);
    std::string error = Window::Open();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_NE(error.find("Cannot open a display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;

    // No display named: SDL would settle for a driver that shows nothing.
    const char* display = std::getenv("DISPLAY");
    // Copied before the variable is removed, since the pointer from getenv may not outlive that
    // change.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    error = Window::Open();
    // Put back only if it was set before; the later tests open real windows and depend on it.
    if (display) ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(WindowOpen, SizeAndModeAreRememberedAndValidatedAtTheNextStart) {
    SDL_Rect usable{};
    // The video system is started briefly just to ask for the usable area, then shut down so that
    // Window::Open() begins from nothing.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_GE(usable.h, 800) << "a display at least 800 high is needed";

    // Before the frame is known, room is left for one.
    const auto fitted = [&usable](int w, int h) {
        // The expected size comes from the same fitting function, with the allowance for the
        // window frame taken off the usable area first.
        return FitWindowSize(w, h, usable.w - kFrameAllowanceWidth, usable.h - kFrameAllowanceHeight);
    };
    // Preferences live in memory here, so the test neither reads nor overwrites stored settings.
    Prefs::OpenInMemory();
    WindowOptions o;
    o.msaaSamples = 0;
    ASSERT_EQ(Window::Open(o), "");
    const WindowSize first = fitted(540, 960);
    EXPECT_EQ(Window::drawableWidth(), first.width);
    EXPECT_EQ(Window::drawableHeight(), first.height);
    Window::SetSize(600, 800);
    Window::Close();
    // Closing is what has to store the size: nothing between SetSize() and Close() writes
    // preferences.
    EXPECT_EQ(Prefs::GetInt("window.width"), 600);
    EXPECT_EQ(Prefs::GetInt("window.height"), 800);
    // The fallback of -1 tells a missing key from a stored 0, which means windowed.
    EXPECT_EQ(Prefs::GetInt("window.fullscreen", -1), 0);

    ASSERT_EQ(Window::Open(o), "");
    EXPECT_EQ(Window::drawableWidth(), 600);
    EXPECT_EQ(Window::drawableHeight(), 800);
    Window::Close();

    // Stored sizes that no longer fit are brought back within the display and the minimum.
    for (const auto& [w, h] : {std::pair{20000, 30000}, std::pair{10, 10}}) {
        // One size far too large and one far too small, so both the limit of the display and the
        // minimum are exercised.
        Prefs::SetInt("window.width", w);
        Prefs::SetInt("window.height", h);
        ASSERT_EQ(Window::Open(o), "");
        const WindowSize want = fitted(w, h);
        EXPECT_EQ(Window::drawableWidth(), want.width);
        EXPECT_EQ(Window::drawableHeight(), want.height);
        EXPECT_LE(Window::drawableHeight() + kFrameAllowanceHeight, usable.h);
        // On a display narrower than the minimum width the display wins, so the lower bound is the
        // smaller of the two.
        EXPECT_GE(Window::drawableWidth(), std::min(kMinWindowWidth, usable.w));
        Window::Close();
    }

    // Without remembering, nothing is read or written.
    Prefs::DeleteAll();
    o.restoreSaved = false;
    ASSERT_EQ(Window::Open(o), "");
    // Changes the size, so there would be something new to store if closing still wrote it.
    Window::SetSize(500, 900);
    Window::Close();
    EXPECT_FALSE(Prefs::HasKey("window.width"));
    Prefs::Close();
}

// A fresh window per case: input routing depends on whether the pointer has moved yet.
class WindowInput : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        WindowOptions o;
        o.restoreSaved = false;
        o.msaaSamples = 0;
        ASSERT_EQ(Window::Open(o), "");
        // The display's own pointer is moved off the window, so only the events pushed here move
        // the pointer.
        SDL_WarpMouseGlobal(0, 0);
        // Handles the events the pointer move may have caused, so they do not mix with those a
        // test pushes.
        Window::PumpEvents();
    }
    void TearDown() override {
        // A test may have set a callback that captures its locals, so it is cleared before the
        // window closes.
        Window::onFocusLost = nullptr;
        Window::Close();
        ResetProcessState();
    }
    // Pushes the events and runs the input side of one frame.
    bool Pump(std::initializer_list<SDL_Event> events) {
        // Starting the frame first clears the previous frame's presses and releases; the events
        // then count for this frame. The result is false once a quit event has been handled.
        Input::BeginFrame();
        // Events are taken by value because SDL_PushEvent wants a non-const pointer. SDL copies
        // what it is given, so the loop variable may go away.
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        return Window::PumpEvents();
    }
    // SDL coordinates count from the top left of the window. The which value names the device and
    // lets a test mark a click as made from a touch.
    static SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(Window::sdlWindow());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, counted from the top left, not
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The modifiers travel inside the key event, so Alt+Enter needs no separate Alt press.
    static SDL_Event Key(bool down, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(Window::sdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Pad(bool down, Uint8 button) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(Window::sdlWindow());
        e.window.event = what;
        return e;
    }
};

TEST_F(WindowInput, MouseButtonOneIsThePointerInDrawablePixelsFromTheBottomLeft) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Pump({MouseButton(true, 100, 200)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The y axis is turned over: row 200 from the top of 960 rows is row 959 - 200 = 759 from the
    // bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 959 - 200));
    Pump({MouseButton(false, 110, 210)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The release carries a position too, and the pointer follows it.
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 959 - 210));
}

TEST_F(WindowInput, ATouchTapCountsOnceAndOnlyTheFirstFingerPoints) {
    // SDL also reports a touch as a mouse click from SDL_TOUCH_MOUSEID: dropped.
    Pump({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), MouseButton(true, 135, 720, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 0.25 of 540 is 135. 0.75 down from the top leaves a quarter of 960 below, which is 240;
    // touches scale the whole height, so the 959 of the mouse case does not appear.
    EXPECT_EQ(Input::mousePosition(), Vector2(135, 240));
    // Finger 8 lands while finger 7 is still down: it must neither press again nor move the
    // pointer.
    Pump({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(135, 240));
    // Lifting the second finger must not end the press that the first one holds.
    Pump({Finger(SDL_FINGERUP, 8, 0.9f, 0.1f)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Pump({Finger(SDL_FINGERUP, 7, 0.25f, 0.75f), MouseButton(false, 135, 720, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInput, SpaceEnterAndGamepadATapAtThePointerOrTheCentre) {
    // The pointer is not over the window: the centre.
    Pump({Key(true, SDLK_SPACE)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Half of 540 x 960. A key has no position of its own, so a tap needs one supplied.
    EXPECT_EQ(Input::mousePosition(), Vector2(270, 480));
    // A second tap source while one holds does not press again; the last release lets go.
    Pump({Pad(true, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Space goes up while the gamepad button is still down, so the pointer stays pressed.
    Pump({Key(false, SDLK_SPACE)});
    EXPECT_TRUE(Input::GetMouseButton(0));
    Pump({Pad(false, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Once the mouse is over the window: where it is; after it leaves, the centre again.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(Window::sdlWindow());
    move.motion.x = 40;
    move.motion.y = 60;
    // The move is pushed before the key, so the tap already uses the new position, (40, 899),
    // within the same frame.
    Pump({move, Key(true, SDLK_RETURN)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 959 - 60));
    Pump({Key(false, SDLK_RETURN)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The leave event comes first in the frame, so the key press after it falls back to the
    // centre.
    Pump({WindowEvent(SDL_WINDOWEVENT_LEAVE), Key(true, SDLK_RETURN)});
    EXPECT_EQ(Input::mousePosition(), Vector2(270, 480));
    Pump({Key(false, SDLK_RETURN)});

    // While an input field takes text, Space types instead of tapping.
    SDL_StartTextInput();
    // The key itself is still reported; just the tap is held back, so typing a space in a field
    // does not press what lies under the pointer.
    Pump({Key(true, SDLK_SPACE)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Text input is switched off again, since it is SDL state that does not belong to this
    // fixture.
    SDL_StopTextInput();
}

TEST_F(WindowInput, EscapeAndGamepadBAreTheBackKeyAndKeysMapToKeyCodes) {
    Pump({Key(true, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::BackPressed());
    // Escape goes up and the gamepad button goes down in the same frame, and the new press must
    // still count as a back press.
    Pump({Key(false, SDLK_ESCAPE), Pad(true, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_TRUE(Input::BackPressed());
    Pump({Pad(false, SDL_CONTROLLER_BUTTON_B), Key(true, SDLK_AC_BACK)});
    EXPECT_TRUE(Input::BackPressed());
    Pump({Key(false, SDLK_AC_BACK), Key(true, SDLK_r), Key(true, SDLK_7), Key(true, SDLK_LEFT)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
    // None of the four keys in this frame is a tap source, so the pointer stays up.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(WindowInput, TypedTextFocusLossScreenshotKeyAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(Window::sdlWindow());
    // Two characters in three bytes: the accented letter takes two in UTF-8. The text has to
    // arrive whole, not cut at a byte.
    std::strcpy(text.text.text, "h\xC3\xA9");
    int lost = 0;
    Window::onFocusLost = [&] { ++lost; };
    // Three kinds of event in one pump, and none of them ends the game, so the result is true.
    EXPECT_TRUE(Pump({text, Key(true, SDLK_F12), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}));
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(Screenshots::capturePending());
    // No frame is drawn in this test, so the requested capture would stay pending after it.
    Screenshots::CancelPending();

    // Focus lost while the pointer is held lets go of it, so no press is left hanging.
    Pump({Key(false, SDLK_F12), Key(true, SDLK_SPACE)});
    ASSERT_TRUE(Input::GetMouseButton(0));
    // No key-up for Space is pushed here; losing the focus alone has to end the press.
    Pump({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Pump({quit}));
}

TEST_F(WindowInput, F11AndAltEnterToggleDesktopFullscreenWithoutTapping) {
    ASSERT_FALSE(Window::IsFullscreen());
    Pump({Key(true, SDLK_F11)});
    EXPECT_TRUE(Window::IsFullscreen());
    // The same toggle by another key pair, so the window is back out of fullscreen when the test
    // ends.
    Pump({Key(false, SDLK_F11), Key(true, SDLK_RETURN, KMOD_LALT)});
    EXPECT_FALSE(Window::IsFullscreen());
    // Enter on its own taps, as another test shows; with Alt held it must not.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}
} // namespace

namespace {
// Frames of the window's loop, with a scene that can be made to change.
class WindowIdle : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        WindowOptions o;
        o.restoreSaved = false;
        o.msaaSamples = 0;
        o.vsync = false;
        ASSERT_EQ(Window::Open(o), "");
        // Keeps the reported changes in order, so a test can check both their values and their
        // number.
        Window::onVisibilityChanged = [this](bool visible) { visibility.push_back(visible); };
        GameObject& cam = GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 0, -20});
        cam.AddComponent<Camera>().orthographicSize = 5.0f;
        // The world owns the box. This pointer is good until the reset in TearDown().
        box = &GameObject::Create("box");
        box->AddComponent<MeshFilter>(Meshes::Box());
        box->AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Unlit));
    }
    void TearDown() override {
        // The callback captures this fixture, so it is cleared before the reset and the close,
        // either of which could otherwise call it.
        Window::onVisibilityChanged = nullptr;
        ResetProcessState();
        Window::Close();
    }
    // One frame of the loop; the events given are pushed first.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        now_ += 1.0 / 60.0;
        Input::BeginFrame();
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        Window::PumpEvents();
        // A hidden window ends the frame here: input was still handled, but scene time and the
        // world stand still, while now_ has already moved on.
        if (Window::IsHidden()) return;
        Time::Advance(1.0 / 60.0, now_);
        World::Get().Frame();
        Window::Present();
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(Window::sdlWindow());
        e.window.event = what;
        return e;
    }
    GameObject* box = nullptr;
    std::vector<bool> visibility;

  private:
    double now_ = 0.0;
};

TEST_F(WindowIdle, AStillFrameIsNotDrawnAndAMinimisedOrHiddenWindowDrawsNothing) {
    Frame();
    const int64_t first = Window::presentedFrames();
    // A lower bound is enough, since the later checks count from this value.
    EXPECT_GE(first, 1);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Window::presentedFrames(), first); // nothing moved: nothing drawn
    box->transform().SetPosition({1, 0, 0});
    Frame();
    // Exactly one more: the move costs one drawn frame.
    EXPECT_EQ(Window::presentedFrames(), first + 1);

    Frame({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(Window::IsHidden());
    EXPECT_EQ(visibility, std::vector<bool>{false});
    for (int i = 0; i < 30; ++i) {
        // The box moves through x = 0, 1 and 2, so successive frames differ and would be drawn if
        // the window were visible.
        box->transform().SetPosition({static_cast<float>(i % 3), 0, 0});
        Frame();
        World::Get().Frame(); // even a frame run by hand draws nothing while minimised
        Window::Present();
    }
    EXPECT_EQ(Window::presentedFrames(), first + 1);
    Frame({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(Window::IsHidden());
    EXPECT_EQ(visibility, (std::vector<bool>{false, true}));
    // Events are handled before the hidden check, so the frame that receives the restore also
    // draws.
    EXPECT_EQ(Window::presentedFrames(), first + 2); // the picture comes back at once

    // Hidden for real: the display says so.
    SDL_HideWindow(Window::sdlWindow());
    // The display answers a hide request in its own time, so frames run until the state changes,
    // at most 50 of them.
    for (int i = 0; i < 50 && !Window::IsHidden(); ++i)
        Frame();
    EXPECT_TRUE(Window::IsHidden());
    // Counted once the window is known to be hidden, since frames may still have been drawn while
    // waiting.
    const int64_t hidden = Window::presentedFrames();
    box->transform().SetPosition({2, 2, 0});
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Window::presentedFrames(), hidden);
    SDL_ShowWindow(Window::sdlWindow());
    for (int i = 0; i < 50 && Window::IsHidden(); ++i)
        Frame();
    EXPECT_FALSE(Window::IsHidden());
    // The number of frames it takes to reappear varies, so the test asks for more, not for an
    // exact count.
    EXPECT_GT(Window::presentedFrames(), hidden);
}

TEST_F(WindowIdle, AnExposedWindowIsDrawnAgainEvenWhenNothingMoved) {
    Frame();
    const int64_t first = Window::presentedFrames();
    Frame();
    Frame({WindowEvent(SDL_WINDOWEVENT_EXPOSED)});
    // Of the two frames since the count was taken, the plain one adds nothing and the exposed one
    // adds one.
    EXPECT_EQ(Window::presentedFrames(), first + 1);
}

TEST(WindowPlace, AMaximisedWindowComesBackMaximisedAndItsPlaceIsRemembered) {
    ResetProcessState();
    Prefs::OpenInMemory();
    WindowOptions o;
    o.msaaSamples = 0;
    ASSERT_EQ(Window::Open(o), "");
    // Position and size are set away from the defaults, so finding them again shows they were
    // stored.
    SDL_SetWindowPosition(Window::sdlWindow(), 100, 120);
    Window::SetSize(500, 800);
    Window::Close();
    // The fallback of -1 cannot be mistaken for the stored place.
    EXPECT_EQ(Prefs::GetInt("window.x", -1), 100);
    EXPECT_EQ(Prefs::GetInt("window.y", -1), 120);

    ASSERT_EQ(Window::Open(o), "");
    int x = 0, y = 0;
    SDL_GetWindowPosition(Window::sdlWindow(), &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 120);
    EXPECT_FALSE(Window::IsMaximized());
    // The window manager maximises it: the size to come back to stays the window's own.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Window::sdlWindow());
    e.window.event = SDL_WINDOWEVENT_MAXIMIZED;
    SDL_PushEvent(&e);
    Window::PumpEvents();
    EXPECT_TRUE(Window::IsMaximized());
    Window::Close();
    EXPECT_EQ(Prefs::GetInt("window.maximized", -1), 1);
    // The maximised state is stored beside the window's normal size, not in place of it, so
    // leaving that state can bring back 500 x 800.
    EXPECT_EQ(Prefs::GetInt("window.width", -1), 500);
    EXPECT_EQ(Prefs::GetInt("window.height", -1), 800);

    ASSERT_EQ(Window::Open(o), "");
    EXPECT_TRUE(Window::IsMaximized());
    Window::Close();

    // A remembered place off every display is not used: the window opens centred.
    Prefs::SetInt("window.maximized", 0);
    // Far to the right of the display, with the maximised flag cleared so that the stored place is
    // what matters.
    Prefs::SetInt("window.x", 50000);
    ASSERT_EQ(Window::Open(o), "");
    SDL_GetWindowPosition(Window::sdlWindow(), &x, &y);
    // The centred position depends on the display, so the test checks just that the stored value
    // was dropped.
    EXPECT_LT(x, 50000);
    Window::Close();
    Prefs::Close();
    ResetProcessState();
}

TEST(WindowPicks, MultisamplingByRenderer) {
    // -1 leaves the choice to the renderer's name: names of software renderers get 0 samples,
    // because there the extra samples are worked out on the processor.
    EXPECT_EQ(ChooseMultisampling(-1, "llvmpipe (LLVM 15.0.6, 256 bits)"), 0);
    EXPECT_EQ(ChooseMultisampling(-1, "softpipe"), 0);
    EXPECT_EQ(ChooseMultisampling(-1, "SwiftShader Device"), 0);
    // This hardware name mentions LLVM as well, so that word alone must not be taken as the sign
    // of a software renderer.
    EXPECT_EQ(ChooseMultisampling(-1, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"), 4);
    EXPECT_EQ(ChooseMultisampling(-1, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), 4);
    // A setting of 0 or more is used as it is, even where the automatic choice would be 4.
    EXPECT_EQ(ChooseMultisampling(0, "NVIDIA GeForce RTX 3060"), 0);
    EXPECT_EQ(ChooseMultisampling(4, "llvmpipe"), 4); // the setting wins
}
} // namespace

namespace {
// The picture a frame leaves on screen: drawn through the window's frame target.
class WindowPicture : public ::testing::Test {
  protected:
    void Open(int samples) {
        ResetProcessState();
        WindowOptions o;
        o.restoreSaved = false;
        o.msaaSamples = samples;
        o.vsync = false;
        ASSERT_EQ(Window::Open(o), "");
        UiRenderer::Install();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.AddComponent<Camera>().backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>().referenceResolution = {540, 960};
        left = &Square(canvas, {-135, 0});
        right = &Square(canvas, {135, 0});
    }
    void TearDown() override {
        ResetProcessState();
        UiRenderer::ReleaseGL();
        RenderHooks::drawUi = nullptr;
        RenderHooks::prepareUi = nullptr;
        RenderHooks::changedArea = nullptr;
        Window::Close();
    }
    static Image& Square(GameObject& canvas, Vector2 pos) {
        Image& image = MakeImage("square", canvas.transform(), pos, {200, 200});
        image.color = {1, 1, 1, 1};
        return image;
    }
    // One frame; the window's framebuffer as it will be shown.
    FrameImage Frame() {
        now_ += kFrameStep;
        StepFrameAt(kFrameStep, now_, Window::PumpEvents);
        FrameImage img = Screenshots::ReadPixels(Window::drawableWidth(), Window::drawableHeight());
        Window::Present();
        return img;
    }
    static bool Is(const std::array<uint8_t, 4>& px, int r, int g, int b) {
        return std::abs(px[0] - r) < 8 && std::abs(px[1] - g) < 8 && std::abs(px[2] - b) < 8;
    }
    Image* left = nullptr;
    Image* right = nullptr;

  private:
    double now_ = 0.0;
};

TEST_F(WindowPicture, AMultisampledFrameReachesTheWindow) {
    Open(4);
    // Confirms that four samples were really granted; otherwise the picture would say nothing
    // about resolving them.
    ASSERT_EQ(Window::multisampling(), 4);
    const FrameImage img = Frame();
    // The squares span y = 380 to 580, so this point shows the blue background and the next one
    // the left square.
    EXPECT_TRUE(Is(img.AtScreen(270, 900), 0, 0, 255));
    EXPECT_TRUE(Is(img.AtScreen(135, 480), 255, 255, 255));
}

TEST_F(WindowPicture, AChangeOfTheUiRedrawsItsAreaAndKeepsTheRest) {
    Open(0);
    // The first frame paints the whole picture, which gives the next one something to keep.
    Frame();
    left->color = {1, 0, 0, 1};
    const FrameImage img = Frame();
    // Makes sure the frame was drawn at all, so that the kept pixels below come from a partial
    // redraw and not from a skipped frame.
    ASSERT_TRUE(Window::drewThisFrame());
    EXPECT_TRUE(Is(img.AtScreen(135, 480), 255, 0, 0));     // redrawn
    EXPECT_TRUE(Is(img.AtScreen(405, 480), 255, 255, 255)); // kept from the last picture
    EXPECT_TRUE(Is(img.AtScreen(270, 900), 0, 0, 255));
    // Changes the other side. The left square must now stay red, the colour of the second picture,
    // so what is kept has to follow the latest frame and not the first.
    right->color = {0, 1, 0, 1};
    const FrameImage next = Frame();
    EXPECT_TRUE(Is(next.AtScreen(135, 480), 255, 0, 0));
    EXPECT_TRUE(Is(next.AtScreen(405, 480), 0, 255, 0));
}
} // namespace

namespace {
// What a frame redraws over the picture kept from the last one.
class WindowRedraw : public WindowPicture {
  protected:
    void OpenWithBox() {
        Open(0);
        GameObject& cam = *GameObject::Find("Main Camera");
        cam.transform().SetPosition({0, 0, -20});
        cam.GetComponent<Camera>()->orthographicSize = 5.0f;
        box = &GameObject::Create("box");
        box->transform().SetPosition({0, -3, 0}); // about 96 pixels wide, centred at (270, 192)
        auto red = std::make_shared<Material>(ShaderKind::Unlit);
        red->SetColor({1, 0, 0, 1});
        box->AddComponent<MeshFilter>(Meshes::Box());
        box->AddComponent<MeshRenderer>(red);
    }
    static bool Covers(const DirtyRects& d, int x, int y) {
        for (int i = 0; i < d.count(); ++i)
            if (x >= d[i].x && x < d[i].x + d[i].width && y >= d[i].y && y < d[i].y + d[i].height)
                return true;
        return false;
    }
    GameObject* box = nullptr;
};

TEST_F(WindowRedraw, AMovingSceneObjectRedrawsItsOldAndNewPlacesOnly) {
    OpenWithBox();
    Frame(); // straight into the window
    box->transform().SetPosition({0, -3.01f, 0});
    Frame();                                  // whole, into the picture kept for the next frames
    box->transform().SetPosition({1, -3, 0}); // now centred at (366, 192)
    const FrameImage img = Frame();
    ASSERT_TRUE(Window::drewThisFrame());
    const DirtyRects& redrawn = Window::lastRedrawnArea();
    ASSERT_FALSE(redrawn.empty());
    EXPECT_TRUE(Covers(redrawn, 270, 192));
    EXPECT_TRUE(Covers(redrawn, 366, 192));
    EXPECT_FALSE(Covers(redrawn, 135, 480)); // the squares are kept
    EXPECT_LT(redrawn.area(), 540 * 960 / 10);
    EXPECT_TRUE(Is(img.AtScreen(250, 192), 0, 0, 255)); // the old place is background again
    EXPECT_TRUE(Is(img.AtScreen(380, 192), 255, 0, 0));
    EXPECT_TRUE(Is(img.AtScreen(135, 480), 255, 255, 255));
    EXPECT_TRUE(Is(img.AtScreen(405, 480), 255, 255, 255));
}

// A new size (a resize, fullscreen and back) draws the next frame whole at that size, over a kept
// picture made anew for it: no part of the window is left as it was (black beyond the old size).
// Under the test's X server no window manager does fullscreen: the window does it itself.
TEST_F(WindowRedraw, AResizeFollowedByAFrameFillsTheWholeNewSize) {
    OpenWithBox();
    Frame();
    box->transform().SetPosition({0, -3.01f, 0});
    Frame(); // the picture is now kept in the frame target
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    enum Change { kResize, kFullscreen, kWindowed };
    struct Case {
        Change change;
        WindowSize size;
    };
    for (const Case c : {Case{kResize, {800, 1000}}, Case{kFullscreen, {display.w, display.h}},
                         Case{kWindowed, {800, 1000}}, Case{kResize, {600, 700}}}) {
        const WindowSize size = c.size;
        SCOPED_TRACE(size.width);
        if (c.change == kResize) Window::SetSize(size.width, size.height);
        if (c.change != kResize) Window::SetFullscreen(c.change == kFullscreen);
        Frame(); // the window's own events arrive
        const FrameImage img = Frame();
        ASSERT_EQ(img.width, size.width);
        ASSERT_EQ(img.height, size.height);
        EXPECT_TRUE(Window::lastRedrawnArea().empty()); // drawn whole
        int unfilled = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const auto px = img.At(x, y);
                if (px[0] < 8 && px[1] < 8 && px[2] < 8) ++unfilled;
            }
        EXPECT_EQ(unfilled, 0);
        EXPECT_TRUE(Is(img.AtScreen(size.width - 2, size.height - 2), 0, 0, 255));
        // A frame that changes little afterwards redraws its part over the new picture.
        box->transform().SetPosition({0.5f, -3, 0});
        const FrameImage next = Frame();
        EXPECT_TRUE(Is(next.AtScreen(size.width - 2, size.height - 2), 0, 0, 255));
        EXPECT_TRUE(Is(next.AtScreen(2, size.height - 2), 0, 0, 255));
        box->transform().SetPosition({0, -3, 0});
    }
}

// A UI change found on a frame that is prepared and not drawn (the frame-rate limit) must still
// be redrawn by the next frame drawn: changes are counted from the last picture drawn.
TEST_F(WindowRedraw, TheUisChangedAreaCountsFromTheLastFrameDrawn) {
    Open(0);
    Frame();
    RectTransform& rect = *left->gameObject().GetComponent<RectTransform>();
    rect.anchoredPosition = {-135, -200};
    RenderHooks::prepareUi(Window::drawableWidth(), Window::drawableHeight()); // not drawn
    rect.anchoredPosition = {-135, -250};
    RenderHooks::prepareUi(Window::drawableWidth(), Window::drawableHeight());
    DirtyRects changed;
    ASSERT_TRUE(RenderHooks::changedArea(changed));
    EXPECT_TRUE(Covers(changed, 135, 480)); // where the square was drawn
    EXPECT_TRUE(Covers(changed, 135, 230)); // where it is now
    EXPECT_FALSE(Covers(changed, 405, 480));
}

// Outside a run, a layer over the whole frame (a popup's dimmer) holds what lies under it, the
// scene's motion and the UI's: only changes above it are drawn until it goes, and then the frame
// is drawn whole.
TEST_F(WindowRedraw, UnderACoveringLayerNothingMovesUntilItIsUncovered) {
    OpenWithBox();
    // Every frame of this test is due (a frame takes far longer than a thousandth of a second).
    Window::SetSceneFrameRate(1000);
    GameObject& canvas = *GameObject::Find("Canvas");
    Image& dim = MakeImage("dim", canvas.transform(), {0, 0}, {540, 960}); // over the squares
    dim.color = {0, 0, 0, 0.6f};
    Image& card = MakeImage("card", canvas.transform(), {135, 300}, {100, 100}); // over the dimmer
    card.color = {1, 1, 1, 1};
    Frame(); // straight into the window
    card.color = {0.5f, 0.5f, 0.5f, 1};
    const FrameImage before = Frame(); // whole, into the picture kept for the next frames
    ASSERT_TRUE(RenderHooks::uiCoversScene);
    box->transform().SetPosition({1, -3, 0});
    Frame();
    EXPECT_FALSE(Window::drewThisFrame()); // only the covered scene moved
    left->color = {1, 0, 0, 1};
    Frame();
    EXPECT_FALSE(Window::drewThisFrame()); // and a square under the cover
    card.color = {0, 1, 0, 1};
    const FrameImage held = Frame();
    ASSERT_TRUE(Window::drewThisFrame());
    EXPECT_TRUE(Covers(Window::lastRedrawnArea(), 405, 780));
    EXPECT_FALSE(Covers(Window::lastRedrawnArea(), 270, 192));
    EXPECT_FALSE(Covers(Window::lastRedrawnArea(), 135, 480));
    EXPECT_EQ(held.AtScreen(250, 192), before.AtScreen(250, 192)); // the box still shows where it was
    EXPECT_EQ(held.AtScreen(135, 480), before.AtScreen(135, 480));

    dim.gameObject().SetActive(false);
    const FrameImage uncovered = Frame();
    ASSERT_TRUE(Window::drewThisFrame());
    EXPECT_TRUE(Window::lastRedrawnArea().empty()); // drawn whole
    EXPECT_TRUE(Is(uncovered.AtScreen(250, 192), 0, 0, 255));
    EXPECT_TRUE(Is(uncovered.AtScreen(380, 192), 255, 0, 0));
}

// Under a cover, what lies beneath it is drawn once into a picture of its own; each frame copies
// its changed parts from there and draws the cover and what lies over it: the same pixels as a
// frame drawn whole, through a card that lets the scene and a square show.
TEST_F(WindowRedraw, OverThePictureUnderACoverAFrameLooksAsOneDrawnWhole) {
    OpenWithBox();
    Window::SetSceneFrameRate(1000);
    GameObject& canvas = *GameObject::Find("Canvas");
    Image& dim = MakeImage("dim", canvas.transform(), {0, 0}, {540, 960});
    dim.color = {0, 0, 0, 0.6f};
    Image& card = MakeImage("card", canvas.transform(), {-70, -250}, {260, 260}); // over the box
    card.color = {1, 1, 1, 0.5f};
    Frame(); // straight into the window
    card.color = {0, 1, 0, 0.5f};
    const FrameImage whole = Frame(); // into the picture kept for the next frames
    ASSERT_TRUE(RenderHooks::uiCoversScene);
    ASSERT_TRUE(Window::lastRedrawnArea().empty());
    FrameImage over;
    for (const Color c : {Color{1, 0, 1, 0.5f}, Color{0, 0, 1, 0.25f}, Color{0, 1, 0, 0.5f}}) {
        card.color = c;
        over = Frame();
        ASSERT_TRUE(Window::drewThisFrame());
        ASSERT_FALSE(Window::lastRedrawnArea().empty());
    }
    EXPECT_TRUE(over.rgba == whole.rgba);
}
} // namespace
