#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;

struct WindowOptions {
    int width = 540;
    int height = 960;
    // Start at the remembered size and mode ("window.width", "window.height",
    // "window.fullscreen" in Prefs) and remember changes. Off: the given size, nothing stored.
    bool restoreSaved = true;
    bool fullscreen = false; // desktop fullscreen at start (a remembered mode wins)
    bool hidden = false;
    bool vsync = true;
    int msaaSamples = 4; // 0 for none; dropped when the display cannot do it
    std::string title = "VELDRANO";
};

// Smallest window the game lays out well (portrait).
inline constexpr int kMinWindowWidth = 270;
inline constexpr int kMinWindowHeight = 480;

struct WindowSize {
    int width;
    int height;
};
// The size a window opens at: a non-positive size becomes 540 x 960; a size larger than the
// usable display area shrinks keeping its shape; then at least 270 x 480, but never beyond the
// usable area (usable sizes <= 0 mean unknown: no upper bound).
WindowSize FitWindowSize(int width, int height, int usableWidth, int usableHeight);

// The game window: one resizable SDL window with an OpenGL ES 3.0 context, on the main thread.
//
// Frame loop of the app, once the window is open:
//     Time::Advance(dt, Window::Now() - start);
//     Input::BeginFrame();
//     if (!Window::PumpEvents()) break;   // input of this frame, Screen size
//     World::Get().Frame();               // renders in its render phase (installed by Open)
//     Window::Present();
//     Window::LimitFrameRate();
//
// Input routing: mouse button 1 and the first finger of a touch are the primary pointer (SDL's
// mouse events made from touches are dropped, so a tap counts once); Space and Enter, and a
// gamepad's A, tap (pointer down and up at the pointer's position, or the centre of the drawable
// while the pointer has not been over the window since it opened or last left) unless text input
// is active; Escape, the Android Back key and a
// gamepad's B are the Back key (KeyCode::Escape); F11 and Alt+Enter toggle desktop fullscreen;
// F12 saves a screenshot. Pointer positions are drawable pixels, origin bottom left.
class Window {
  public:
    // Empty on success; otherwise one line naming the reason and the way out (--headless).
    // An open window is closed first.
    static std::string Open(const WindowOptions& options = {});
    static void Close();
    static bool IsOpen();

    // Feeds this frame's events to Input and updates Screen; false once the window is closed or
    // the app is asked to quit.
    static bool PumpEvents();
    static void Present();
    // Sleeps until the next frame is due at Time::targetFrameRate() (no limit when <= 0).
    static void LimitFrameRate();
    // Seconds on a steady high-resolution clock.
    static double Now();

    // The render phase World::Frame calls: the scene, then RenderHooks::drawUi, then pending
    // screenshots.
    static void RenderFrame();

    static void SetFullscreen(bool on);
    static void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    static bool IsFullscreen();
    // The window's size in window points (not in fullscreen).
    static void SetSize(int width, int height);
    static int drawableWidth();
    static int drawableHeight();
    static bool vsync();
    // Seconds from the start of Open to the end of the first Present (0 before it).
    static double startupSeconds();
    static SDL_Window* sdlWindow();

    // Shakes every open gamepad that can rumble; false when none could.
    static bool Rumble(float strength, uint32_t milliseconds);
    // Whether an open gamepad can rumble.
    static bool CanRumble();

    // Raised when the window loses the input focus (the game pauses).
    static inline std::function<void()> onFocusLost;
};
