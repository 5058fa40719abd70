// The game scene in a real window: gamepads, and how little an idle game draws.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/App.h"
#include "app/scenes/Scenes.h"
#include "gameplay/GameState.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/RenderHooks.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "screens/GameOverScreen.h"
#include "screens/HomeScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

namespace {
// Runs the game scene in a real window, with the main loop stepped by hand. The window opens
// before the tween, UI and render parts are installed, and these are in place before the scene
// loads. Each test gets an in-memory store and a newly loaded scene, and reaches the game through
// SDL events, named UI clicks or direct calls on its screens.
class GameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
        // A returning player: the first start's welcome popup would cover the play control.
        Prefs::SetString("WelcomeBonus", "Off");
        WindowOptions o;
        o.restoreSaved = false;
        o.msaaSamples = 0;
        // With vsync off, presenting does not wait for the display, so tests can step hundreds of
        // frames quickly.
        o.vsync = false;
        // Open returns an error text, empty on success; a failure here ends SetUp and the test
        // body is not run.
        ASSERT_EQ(Window::Open(o), "");
        tween::Install();
        UiEvents::Install();
        UiRenderer::Install();
        RegisterScenes();
        World::Get().LoadSceneNow("Game");
        Frame();
    }
    void TearDown() override {
        // Order matters: the objects go first, then the UI's GL resources while the window's
        // context still exists, and the window and store close after them.
        World::Get().Clear();
        UiRenderer::ReleaseGL();
        // The hooks are cleared so that nothing drawn later calls into the UI renderer just
        // released.
        RenderHooks::drawUi = nullptr;
        RenderHooks::prepareUi = nullptr;
        RenderHooks::changedArea = nullptr;
        Window::Close();
        Prefs::Close();
        ResetProcessState();
    }
    // One frame of the game's loop; the events given are pushed first.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        now_ += 1.0 / 60.0;
        Input::BeginFrame();
        // Each event is copied because the list's elements are const and SDL_PushEvent takes a
        // non-const pointer.
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        // Pumping comes after BeginFrame and before the world's frame, so events pushed for this
        // frame are seen in it.
        Window::PumpEvents();
        Time::Advance(1.0 / 60.0, now_);
        World::Get().Frame();
        Window::Present();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    bool Until(const std::function<bool()>& cond, int frames) {
        // The condition is tested before each frame, so one that already holds costs no frame; the
        // last call covers the state after the final frame.
        for (int i = 0; i < frames && !cond(); ++i)
            Frame();
        return cond();
    }
    static SDL_Event Pad(bool down, Uint8 button) {
        // Zeroed first, so the fields not set here, such as the device id, are 0; no pad has to be
        // attached for such an event.
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static bool In(GameState::State s) { return GameState::GetState() == s; }

  private:
    // Real time in seconds, passed to Time::Advance as an absolute value, so it must keep growing
    // through the test.
    double now_ = 0.0;
};

TEST_F(GameWindow, GamepadAAndStartStartARunAndRestartFromGameOver) {
    for (Uint8 button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
        World::Get().LoadSceneNow("Game"); // a fresh home screen for each button
        Frames(30);
        // The day's bonus, when one waits, is taken with the pointer first: it covers the screen.
        if (UiEvents::ClickByName("ClaimButtonClick")) Frames(120);
        ASSERT_TRUE(In(GameState::State::Home));
        Frame({Pad(true, button)});
        Frame({Pad(false, button)});
        EXPECT_TRUE(Until([] { return In(GameState::State::Ingame); }, 30)) << int(button);
        EXPECT_FALSE(HomeScreen::Current()->gameObject().activeInHierarchy());

        UiRoot::Current()->gameOverScreen->GameOver();
        ASSERT_TRUE(Until([] { return In(GameState::State::GameOver); }, 200));
        Frame({Pad(true, button)});
        Frame({Pad(false, button)});
        // The restart rebuilds the scene and starts the next run without the home screen.
        EXPECT_TRUE(Until([] { return In(GameState::State::Ingame); }, 60)) << int(button);
        EXPECT_FALSE(HomeScreen::Current()->gameObject().activeInHierarchy());
        EXPECT_FALSE(UiRoot::Current()->gameOverScreen->gameObject().activeInHierarchy());
    }
}

TEST_F(GameWindow, AnIdlePausedGameDrawsAlmostNothing) {
    ASSERT_TRUE(UiEvents::ClickByName("TapToPlay"));
    ASSERT_TRUE(Until([] { return In(GameState::State::Ingame); }, 30));
    UiRoot::Current()->pauseScreen->PauseGame();
    ASSERT_TRUE(Until([] { return In(GameState::State::Pause); }, 60));
    Frames(60); // the fader uncovers the pause screen
    // Counting starts only after the fade has settled, since its frames do change the picture.
    const int64_t before = Window::presentedFrames();
    Frames(120); // two seconds of frames
    // Frame calls Present 120 times here, yet no more than two of those calls may count as
    // presented frames.
    EXPECT_LE(Window::presentedFrames() - before, 2);
}

TEST_F(GameWindow, APadPluggedInWhileTheGameRunsIsUsedAndUnpluggingItIsFine) {
    Window::WaitForNextFrame(); // pads are looked for once the first frame is on screen
    SDL_VirtualJoystickDesc pad{};
    // SDL checks the version field of the description, so it must be set before attaching.
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    // With the full set of buttons, the raw button index used below can be the controller button
    // constant itself.
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(Until([] { return Window::gamepadCount() == 1; }, 30));
    // The test needs its own handle to set button states; it is closed before the device is
    // detached.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    bool tapped = false;
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // The virtual press reaches the game when events are pumped, so several frames are allowed and
    // the loop stops at the first sign of it.
    for (int i = 0; i < 10 && !tapped; ++i) {
        Frame();
        // Either flag counts, as the press may show as a key tap or already as the pointer press
        // made from one.
        tapped = Input::KeyTapPressed() || Input::pointerFromKeyTap();
    }
    EXPECT_TRUE(tapped);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    Frames(2);
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    // Detaching is noticed through pumped events, so the count falls only after further frames.
    EXPECT_TRUE(Until([] { return Window::gamepadCount() == 0; }, 30));
}
TEST_F(GameWindow, MinimisingPausesTheRunAndItsSoundAtOnceAndRestoringResumesTheSound) {
    ConnectWindowToGame();
    ASSERT_TRUE(UiEvents::ClickByName("TapToPlay"));
    ASSERT_TRUE(Until([] { return In(GameState::State::Ingame); }, 30));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The event carries the id of the game's own window, as a real one from SDL would.
    e.window.windowID = SDL_GetWindowID(Window::sdlWindow());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Frame({e});
    // A single frame has run since the event, so the pause must take effect within it.
    EXPECT_EQ(GameState::GetState(), GameState::State::Pause); // no fade to wait for
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::paused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Frame({e});
    // Restoring the window brings back only the sound; the run stays paused.
    EXPECT_FALSE(AudioListener::paused());
    EXPECT_EQ(GameState::GetState(), GameState::State::Pause); // the player resumes
    // Both callbacks are cleared before TearDown, so closing the window cannot reach the game
    // through them.
    Window::onFocusLost = nullptr;
    Window::onVisibilityChanged = nullptr;
}
} // namespace
