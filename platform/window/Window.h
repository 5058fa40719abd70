#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class DirtyRects;

struct SDL_Window;

struct WindowOptions {
    int width = 540;
    int height = 960;
    // Start at the remembered size, place and mode ("window.width", "window.height", "window.x",
    // "window.y", "window.maximized", "window.fullscreen" in Prefs) and remember changes. Off:
    // the given size, centred, nothing stored.
    bool restoreSaved = true;
    bool fullscreen = false; // desktop fullscreen at start (a remembered mode wins)
    bool hidden = false;
    bool vsync = true;
    // Samples of the multisampled target frames are drawn into: 0 for none; negative picks by
    // renderer (4 on a GPU, none on a software renderer, where it costs about a core).
    int msaaSamples = -1;
    // A frame whose scene and UI would draw what the last drawn frame showed is not drawn or
    // presented (RenderHooks::prepareUi). Off: every frame is drawn (tests that read pixels).
    bool drawOnlyChanges = true;
    std::string title = "VELDRANO";
};

// Multisampling for a renderer: a non-negative setting as given, otherwise 4 on a GPU and 0 on a
// software renderer (llvmpipe, softpipe, swrast, SwiftShader, ...), named by GL_RENDERER.
int ChooseMultisampling(int setting, std::string_view glRenderer);
bool IsSoftwareRenderer(std::string_view glRenderer);

// Smallest window the game lays out well (portrait).
inline constexpr int kMinWindowWidth = 270;
inline constexpr int kMinWindowHeight = 480;
// Room left for the window's frame (title bar, borders) when the first size is chosen, before the
// frame is known; once shown, the real frame is kept inside the usable area.
inline constexpr int kFrameAllowanceWidth = 16;
inline constexpr int kFrameAllowanceHeight = 48;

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
//     Input::BeginFrame();
//     if (!Window::PumpEvents()) break;   // input of this frame, Screen size
//     if (!Window::IsHidden()) {          // minimised or hidden: the game stands still
//         Time::Advance(dt, Window::Now() - start);
//         World::Get().Frame();           // renders in its render phase (installed by Open)
//         Window::Present();
//     }
//     Window::WaitForNextFrame();
//
// Idle: a frame that would show what is already on screen is neither drawn nor presented; the
// loop then sleeps on events until the next frame is due, and after a second of still frames
// ticks only a few times a second (any event wakes it at once). While minimised or hidden it
// draws nothing and sleeps on events. With vsync that works the swap paces the frames; when
// vsync is missing, or frames come faster than the display refreshes, frames are limited to
// Time::targetFrameRate.
//
// Input routing: mouse button 1 and the first finger of a touch are the primary pointer (SDL's
// mouse events made from touches are dropped, so a tap counts once) and hit the UI under them;
// Space and Enter, and a gamepad's A and Start, are key taps (Input::KeyTapDown: the pointer goes
// down and up for the game, never for the UI under it) unless text input is active; Escape, the
// Android Back key and a gamepad's B are the Back key (KeyCode::Escape); F11 and Alt+Enter toggle
// desktop fullscreen; F12 saves a screenshot. Gamepads may come and go while the game runs.
// Pointer positions are drawable pixels, origin bottom left.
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
    // Shows the frame drawn by this frame's render phase; nothing when it drew nothing.
    static void Present();
    // Sleeps until the next frame is due (see Idle above).
    static void WaitForNextFrame();
    // At most this many frames a second are drawn while the scene or the UI moves (0: no limit;
    // a resize, a screenshot or the first frame are drawn at once). The game lowers it outside a
    // run, where only ambient motion and animations play.
    static void SetSceneFrameRate(int fps);
    // Minimised or hidden: nothing is drawn.
    static bool IsHidden();
    static bool IsMaximized();
    // Frames presented since Open.
    static int64_t presentedFrames();
    // The frame's render phase drew (false when it would have shown the same picture again).
    static bool drewThisFrame();
    // The parts of the picture this frame's render phase redrew over the last one (none: the
    // whole frame, or nothing when it did not draw).
    static const DirtyRects& lastRedrawnArea();
    // Multisampling in use (0 for none).
    static int multisampling();
    // The GL_RENDERER of the open context ("" when closed).
    static std::string rendererName();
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
    // Vsync was granted and paces the frames (the frame limiter is off).
    static bool vsync();
    // Asks for vsync (or stops it) on the open window; the frame limiter paces frames without it.
    static void SetVsync(bool on);
    // Seconds from the start of Open to the end of the first Present (0 before it).
    static double startupSeconds();
    static SDL_Window* sdlWindow();

    // Gamepads open now (they are looked for once the first frame is presented).
    static int gamepadCount();
    // Shakes every open gamepad that can rumble, and the phone itself where the browser vibrates it;
    // false when none could.
    static bool Rumble(float strength, uint32_t milliseconds);
    // Whether an open gamepad can rumble or the phone can vibrate.
    static bool CanRumble();

    // Raised when the window loses the input focus (the game pauses).
    static inline std::function<void()> onFocusLost;
    // Raised when the window is minimised or hidden (false) and shown again (true).
    static inline std::function<void(bool visible)> onVisibilityChanged;
};
