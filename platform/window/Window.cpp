#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/app/FramePhase.h"
#include "platform/app/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshots.h"
#include "platform/store/Prefs.h"
#include "platform/window/UnmanagedFullscreen.h"

namespace {
constexpr const char* kKeyWidth = "window.width";
constexpr const char* kKeyHeight = "window.height";
constexpr const char* kKeyX = "window.x";
constexpr const char* kKeyY = "window.y";
constexpr const char* kKeyMaximized = "window.maximized";
constexpr const char* kKeyFullscreen = "window.fullscreen";
constexpr double kSaveDelay = 0.5; // seconds without resizing or moving before the place is stored
// After this long without a frame to draw the loop ticks at kIdlePeriod (events still wake it).
constexpr double kStillBeforeIdle = 1.0;
constexpr double kIdlePeriod = 0.1;
// While minimised or hidden the loop wakes this often even without events (Quit, timers).
constexpr int kHiddenWaitMs = 500;
// Vsync is judged over this many frames presented back to back: coming faster than 3/4 of the
// refresh period means the swap does not wait, and the frame limiter takes over.
constexpr int kVsyncSamples = 30;
// A frame whose changes cover more of it than this is drawn whole.
constexpr double kMostRedrawn = 0.6;

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool remember = false;
    bool vsync = false; // vsync granted and trusted to pace the frames
    bool quit = false;
    bool hidden = false; // minimised or hidden
    bool maximized = false;
    bool drawOnlyChanges = true;
    int windowW = 0, windowH = 0;     // points
    int drawableW = 0, drawableH = 0; // pixels
    int savedW = 0, savedH = 0;       // the last windowed size (not maximised, not fullscreen)
    int savedX = 0, savedY = 0;
    bool havePosition = false;
    bool savePending = false;
    double lastChange = 0.0;
    double openStart = 0.0;
    double startup = 0.0;
    bool firstPresented = false;
    int64_t presented = 0;
    // Pacing.
    double refreshRate = 60.0;
    double nextFrameDue = 0.0;
    double lastWake = 0.0;
    double stillSince = -1.0; // when frames stopped changing; < 0 while they change
    bool drew = false;        // this frame's render phase drew
    bool sleptSinceSwap = true;
    double lastSwap = 0.0;
    double vsyncIntervalSum = 0.0;
    int vsyncSamples = 0;
    // Drawing.
    uint64_t lastScene = 0, lastUi = 0; // fingerprints of the last drawn frame
    bool haveSignature = false;
    bool targetCurrent = false; // the frame target holds the picture on screen
    int sceneRate = 0;          // most frames a second drawn while something moves (0: no limit)
    double lastSceneDraw = 0.0;
    bool damaged = true;     // the window's pixels need drawing whatever the fingerprint says
    bool lastNote = false;   // the screenshot's note was on the last drawn frame
    bool sceneStale = false; // the picture kept shows the scene as it was before it was held
    DirtyRects area;         // this frame's changes
    DirtyRects lastArea;     // the parts of the picture the last frame redrew (none: all of it)
    int msaaSamples = 0;
    FrameTarget target;
    // Under a covering layer: the picture beneath it (the scene and the UI's quads under the
    // cover's), drawn once, which each frame copies its changed parts from.
    FrameTarget under;
    int underCover = -1; // the cover's quad the picture under it was drawn for (-1: none kept)
    std::string renderer;
    // Input.
    bool pointerInside = false; // the pointer has a position over the window
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    int tapHolds = 0; // keys and buttons holding a tap down
    bool controllersStarted = false;
    std::vector<SDL_GameController*> controllers;
};

// The state is built on first use, so these functions do not depend on the order in which static
// objects are initialised.
State& S() {
    static State s;
    return s;
}

// Reads SDL's last error, so it has to be called before any cleanup that could replace that error.
std::string HeadlessHint(const std::string& what) {
    return what + " (" + SDL_GetError() + "): run with --headless for a run without a window";
}

void UpdateSizes(State& s) {
    if (!s.window) return;
    SDL_GetWindowSize(s.window, &s.windowW, &s.windowH);
    SDL_GL_GetDrawableSize(s.window, &s.drawableW, &s.drawableH);
    const float ratio =
        s.windowW > 0 ? static_cast<float>(s.drawableW) / static_cast<float>(s.windowW) : 1.0f;
    Screen::Set(s.drawableW, s.drawableH, ratio);
    const ScreenInsets points = Host::SafeAreaInsets();
    Screen::SetSafeInsets(
        {points.left * ratio, points.top * ratio, points.right * ratio, points.bottom * ratio});
}

// SDL_WINDOW_FULLSCREEN_DESKTOP consists of more than one bit and shares one with
// SDL_WINDOW_FULLSCREEN, so the masked value is compared with the whole constant rather than with
// zero.
bool Fullscreen(const State& s) {
    return s.window &&
           (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SaveNow(State& s) {
    s.savePending = false;
    if (!s.window) return;
    // Kept even when nothing is stored: leaving a fullscreen the window does itself goes back to it.
    const bool windowed = !Fullscreen(s) && !s.maximized && !s.hidden;
    if (windowed && s.windowW > 0 && s.windowH > 0) {
        s.savedW = s.windowW;
        s.savedH = s.windowH;
        SDL_GetWindowPosition(s.window, &s.savedX, &s.savedY);
        s.havePosition = true;
    }
    if (!s.remember) return;
    auto store = [](const char* key, int value) {
        if (!Prefs::HasKey(key) || Prefs::GetInt(key, value - 1) != value) Prefs::SetInt(key, value);
    };
    if (s.savedW > 0 && s.savedH > 0) {
        store(kKeyWidth, s.savedW);
        store(kKeyHeight, s.savedH);
    }
    if (s.havePosition) {
        store(kKeyX, s.savedX);
        store(kKeyY, s.savedY);
    }
    store(kKeyMaximized, s.maximized ? 1 : 0);
    store(kKeyFullscreen, Fullscreen(s) ? 1 : 0);
}

void SetHidden(State& s, bool hidden) {
    if (s.hidden == hidden) return;
    s.hidden = hidden;
    s.damaged = true;
    Log::Debug(hidden ? "Window minimised or hidden: nothing is drawn until it is back"
                      : "Window shown again");
    s.stillSince = -1.0;
    if (Window::onVisibilityChanged) Window::onVisibilityChanged(!hidden);
}

// Window points to drawable pixels, origin bottom left.
Vector2 ToPixels(const State& s, float x, float y) {
    const float sx = s.windowW > 0 ? static_cast<float>(s.drawableW) / static_cast<float>(s.windowW) : 1.0f;
    const float sy = s.windowH > 0 ? static_cast<float>(s.drawableH) / static_cast<float>(s.windowH) : 1.0f;
    // SDL counts y downwards from the top, the game upwards from the bottom. With a drawable 1920
    // high at two pixels per point, y = 0 becomes 1919 and y = 959 becomes 1.
    return {x * sx, static_cast<float>(s.drawableH - 1) - y * sy};
}

// A tap made with a key or gamepad lands where the pointer is, or in the middle of the drawable
// when the pointer has no position.
Vector2 TapPosition(const State& s) {
    if (s.pointerInside) return Input::mousePosition();
    return {static_cast<float>(s.drawableW) * 0.5f, static_cast<float>(s.drawableH) * 0.5f};
}

// Holds are counted so that overlapping keys and buttons make one tap: with Space held, pressing
// gamepad A takes the count from 1 to 2 and sends nothing.
void TapDown(State& s) {
    if (s.tapHolds++ == 0) Input::KeyTapDown(TapPosition(s));
}

// Only the last release, from 1 to 0, ends the tap. A release with nothing held is dropped; this
// happens when the press came during text input or when ReleaseHolds has already ended the tap.
void TapUp(State& s) {
    if (s.tapHolds <= 0) return;
    if (--s.tapHolds == 0) Input::KeyTapUp(TapPosition(s));
}

bool IsTapButton(Uint8 button) {
    return button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_START;
}

// The d-pad moves the focus as the arrow keys do.
KeyCode DpadKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::Right;
    default:
        return KeyCode::None;
    }
}

// Letters and digits are mapped by offset, SDLK_c becoming KeyCode::A + 2, which requires A to Z
// and Alpha0 to Alpha9 to be consecutive in KeyCode. Keys without a counterpart give None, which
// HandleKey does not pass on.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_F12:
        return KeyCode::F12;
    default:
        return KeyCode::None;
    }
}

// These keys act as a tap in addition to their own KeyCode.
bool IsTapKey(SDL_Keycode k) {
    return k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER;
}

// Ends whatever is pressed when the window loses focus or goes out of sight, because the matching
// release may never reach it.
void ReleaseHolds(State& s) {
    if (s.tapHolds > 0) {
        // Several holds collapse into one, so the single TapUp below reaches zero and sends
        // exactly one release. Key releases that still arrive later find no hold and are ignored.
        s.tapHolds = 1;
        TapUp(s);
    }
    if (Input::GetMouseButton(0)) Input::PointerUp(Input::mousePosition());
    // A late lift of the old finger is now ignored, and the next touch can become the primary
    // finger.
    s.fingerDown = false;
}

// Auto-repeated key downs go on to Input::KeyDown, but they neither toggle fullscreen, nor request
// screenshots, nor count as new taps. Counting them as taps would raise tapHolds many times for a
// single release.
void HandleKey(State& s, const SDL_KeyboardEvent& e, bool down) {
    const SDL_Keycode k = e.keysym.sym;
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    // Alt+Enter belongs to the window: it is kept from Input and from the taps, so switching to
    // fullscreen does not also press something in the game.
    const bool altEnter = alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER);
    if (down && !e.repeat) {
        if (k == SDLK_F11 || altEnter) Window::ToggleFullscreen();
        if (k == SDLK_F12) Screenshots::RequestTimestamped();
    }
    const KeyCode code = MapKey(k);
    if (code != KeyCode::None && !altEnter) {
        if (down)
            Input::KeyDown(code);
        else
            Input::KeyUp(code);
    }
    if (IsTapKey(k) && !altEnter && !e.repeat) {
        // While text is being typed, Space and Enter belong to the field and start no tap.
        // Releases still go through, so a tap begun before typing started can end.
        if (down && !SDL_IsTextInputActive())
            TapDown(s);
        else if (!down)
            TapUp(s);
    }
}

void OpenController(State& s, int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // SDL returns the same pointer when a device is already open, so this search keeps a
    // controller from being listed twice.
    if (std::find(s.controllers.begin(), s.controllers.end(), c) == s.controllers.end()) {
        s.controllers.push_back(c);
        Log::Info(std::string("Gamepad connected: ") +
                  (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
    }
}

void CloseController(State& s, SDL_JoystickID id) {
    for (auto it = s.controllers.begin(); it != s.controllers.end(); ++it) {
        // Removal events carry the joystick's instance id, which stays with the device, so the
        // list is searched by it.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            Log::Info(std::string("Gamepad disconnected: ") +
                      (SDL_GameControllerName(*it) ? SDL_GameControllerName(*it) : "?"));
            SDL_GameControllerClose(*it);
            // Erasing invalidates the iterator, so the function returns straight away.
            s.controllers.erase(it);
            return;
        }
    }
}

void HandleWindowEvent(State& s, const SDL_WindowEvent& e) {
    // Events that name another window are ignored.
    if (!s.window || e.windowID != SDL_GetWindowID(s.window)) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        s.quit = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MOVED:
        // Updated at once because pointer events later in the same batch are converted with these
        // sizes.
        UpdateSizes(s);
        s.damaged = true;
        if (s.remember) {
            // Dragging produces a stream of these events. Each one restarts the delay, and
            // PumpEvents stores the place once it has been quiet for kSaveDelay.
            s.savePending = true;
            s.lastChange = Window::Now();
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: // also a browser tab that is no longer shown
        // Releases go out before the handlers are called, so the game sees no held press when it
        // is told.
        ReleaseHolds(s);
        SetHidden(s, true);
        // Without a visibility handler, going out of sight is a loss of focus (the game pauses).
        if (!Window::onVisibilityChanged && Window::onFocusLost) Window::onFocusLost();
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Set before SaveNow, which would otherwise record the maximised size as the windowed one.
        s.maximized = true;
        SetHidden(s, false);
        if (s.remember) SaveNow(s);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Back from minimised, or from maximised to its own size.
        if (!s.hidden && s.maximized) {
            s.maximized = false;
            if (s.remember) SaveNow(s);
        }
        // Comes last because the test above needs the old value of hidden: a maximised window
        // coming back from minimised is still maximised, so its flag must survive.
        SetHidden(s, false);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        SetHidden(s, false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        s.damaged = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // From here on a key tap goes to the middle of the drawable, until the mouse or a finger
        // gives a position again.
        s.pointerInside = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ReleaseHolds(s);
        if (Window::onFocusLost) Window::onFocusLost();
        break;
    default:
        break;
    }
}

void HandleEvent(State& s, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        s.quit = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(s, e.window);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        s.pointerInside = true;
        Input::PointerMove(ToPixels(s, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        s.pointerInside = true;
        const Vector2 p = ToPixels(s, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::PointerDown(p);
        else
            Input::PointerUp(p);
        break;
    }
    case SDL_FINGERDOWN:
        if (s.fingerDown) break;
        s.fingerDown = true;
        s.primaryFinger = e.tfinger.fingerId;
        s.pointerInside = true;
        Input::PointerDown({e.tfinger.x * static_cast<float>(s.drawableW),
                            (1.0f - e.tfinger.y) * static_cast<float>(s.drawableH)});
        break;
    case SDL_FINGERMOTION:
        if (!s.fingerDown || e.tfinger.fingerId != s.primaryFinger) break;
        Input::PointerMove({e.tfinger.x * static_cast<float>(s.drawableW),
                            (1.0f - e.tfinger.y) * static_cast<float>(s.drawableH)});
        break;
    case SDL_FINGERUP:
        if (!s.fingerDown || e.tfinger.fingerId != s.primaryFinger) break;
        s.fingerDown = false;
        Input::PointerUp({e.tfinger.x * static_cast<float>(s.drawableW),
                          (1.0f - e.tfinger.y) * static_cast<float>(s.drawableH)});
        break;
    case SDL_KEYDOWN:
        HandleKey(s, e.key, true);
        break;
    case SDL_KEYUP:
        HandleKey(s, e.key, false);
        break;
    case SDL_TEXTINPUT:
        Input::AddText(e.text.text);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(s, e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(s, e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (IsTapButton(e.cbutton.button))
            TapDown(s);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
            Input::KeyDown(KeyCode::Escape);
        else if (const KeyCode arrow = DpadKey(e.cbutton.button); arrow != KeyCode::None)
            Input::KeyDown(arrow);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (IsTapButton(e.cbutton.button))
            TapUp(s);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
            Input::KeyUp(KeyCode::Escape);
        else if (const KeyCode arrow = DpadKey(e.cbutton.button); arrow != KeyCode::None)
            Input::KeyUp(arrow);
        break;
    default:
        break;
    }
}

// Starts SDL's video on a display that shows something; an error line naming --headless if none.
std::string InitVideo() {
    // Read before the loop below sets the same hint, so asked holds only a choice made from
    // outside.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool x11Only = false;
#if defined(__linux__) && !defined(__ANDROID__)
    const bool x11 = std::getenv("DISPLAY") != nullptr, wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    // Nothing to connect to: say so at once, before SDL tries every driver (and their libraries
    // print their own complaints).
    if (!x11 && !wayland && !asked) {
        SDL_SetError("no display answers; set DISPLAY or WAYLAND_DISPLAY");
        return HeadlessHint("Cannot open a display");
    }
    // True only when X11 is the one display offered and no driver was asked for, so the loop never
    // overrides an outside choice.
    x11Only = x11 && !wayland && !asked;
#endif
    // A busy X server can turn a connection away for a moment (EAGAIN): try again a few times.
    for (int attempt = 0;; ++attempt) {
        // Holding SDL to x11 makes a refused connection fail here, where it can be retried,
        // instead of falling through to a driver that shows nothing. The hint is reset right after
        // the attempt, so it does not outlive it.
        if (x11Only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (x11Only) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (ok) break;
        // Only the x11 case is retried: five attempts with pauses of 10, 20, 30 and 40 ms, so a
        // display that stays away costs about 100 ms of waiting.
        if (!x11Only || attempt == 4) return HeadlessHint("Cannot open a display");
        SDL_Delay(static_cast<Uint32>(10 * (attempt + 1)));
    }
    // With no display SDL falls back to drivers that show nothing; use them only when asked to.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Testing asked first keeps the comparison from reading a null pointer.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetError("no display answers; set DISPLAY or WAYLAND_DISPLAY");
        return HeadlessHint("Cannot open a display");
    }
    return {};
}

// Has to run before SDL_CreateWindow, because SDL uses these attributes when it creates the window
// and the context. The reset first clears whatever an earlier window left behind.
void SetGlAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Multisampling, when wanted, is a target of its own (FrameTarget), chosen once the
    // renderer is known.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Gamepads are looked for after the first frame: the first scan of the input devices is slow,
// and pads already plugged in arrive as device-added events like those plugged in later.
void StartControllers(State& s) {
    // Set before the attempt, so a failure is logged once and not repeated on every turn of the
    // loop.
    s.controllersStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Gamepads unavailable: ") + SDL_GetError());
}

// A place on some display's usable area for the whole window, or none.
bool PlaceIsVisible(int x, int y, int w, int h) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) continue;
        // The whole rectangle has to lie on one display; touching the edge is allowed. With a
        // usable area of 1920 x 1040 at the origin, a window 540 wide at x = 1500 would end at
        // 2040 and is refused. One that straddles two displays is refused as well, and Open then
        // centres it.
        if (x >= usable.x && y >= usable.y && x + w <= usable.x + usable.w && y + h <= usable.y + usable.h)
            return true;
    }
    return false;
}

// Once the window is shown and its frame is known, keeps window and frame inside the usable area.
void FitFrameInside(State& s, const SDL_Rect& usable) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (usable.w <= 0 || usable.h <= 0 || Fullscreen(s) || s.maximized) return;
    // Without known borders nothing can be fitted, and the window stays where it is.
    if (SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) != 0) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    SDL_GetWindowPosition(s.window, &x, &y);
    // The window's size excludes its frame, so the borders are taken off the usable area first:
    // 1040 high with 30 above and 5 below leaves 1005.
    const WindowSize fit = FitWindowSize(w, h, usable.w - left - right, usable.h - top - bottom);
    if (fit.width < w || fit.height < h) SDL_SetWindowSize(s.window, fit.width, fit.height);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a usable width of 1920, borders of 5 and a window 540 wide, x may run from 5
    // to 1375, so 1500 becomes 1375.
    const int nx =
        std::clamp(x, usable.x + left, std::max(usable.x + left, usable.x + usable.w - right - fit.width));
    const int ny =
        std::clamp(y, usable.y + top, std::max(usable.y + top, usable.y + usable.h - bottom - fit.height));
    if (nx != x || ny != y) SDL_SetWindowPosition(s.window, nx, ny);
}

// Folds two values into one fingerprint. The order of the arguments matters, and overflow simply
// wraps because the arithmetic is unsigned.
uint64_t Mix(uint64_t a, uint64_t b) {
    return (a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2))) * 1099511628211ull;
}
} // namespace

// Looks for known software rasterisers anywhere in the name, ignoring case, since drivers add
// versions and other details around it. The cast to unsigned char is needed because std::tolower
// is undefined for negative values.
bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software", "lavapipe"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// A negative setting means choose here, while 0 or more is taken as given, so 0 turns
// multisampling off. Software renderers get none because the extra samples would be paid for by
// the processor.
int ChooseMultisampling(int setting, std::string_view glRenderer) {
    if (setting >= 0) return setting;
    return IsSoftwareRenderer(glRenderer) ? 0 : 4;
}

// Shrinks a size to the usable area with its proportions kept, and never enlarges it. For 540 x
// 960 in 1366 x 720 the scale is min(1, 2.53, 0.75) = 0.75, giving 405 x 720 before the minimum is
// applied. A usable side of zero or less sets no limit.
WindowSize FitWindowSize(int width, int height, int usableWidth, int usableHeight) {
    if (width <= 0 || height <= 0) {
        width = 540;
        height = 960;
    }
    if (usableWidth > 0 && usableHeight > 0) {
        const double scale = std::min(
            {1.0, static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height});
        width = static_cast<int>(std::floor(width * scale));
        height = static_cast<int>(std::floor(height * scale));
    }
    // The minimum is applied before the usable size, so on a very small display the usable size
    // wins. Either step may change the proportions.
    width = std::max(width, kMinWindowWidth);
    height = std::max(height, kMinWindowHeight);
    if (usableWidth > 0) width = std::min(width, usableWidth);
    if (usableHeight > 0) height = std::min(height, usableHeight);
    return {width, height};
}

std::string Window::Open(const WindowOptions& o) {
    if (IsOpen()) Close();
    State& s = S();
    s = State{};
    s.openStart = Now();
    if (const std::string error = InitVideo(); !error.empty()) {
        s = State{};
        return error;
    }

    s.remember = o.restoreSaved;
    s.drawOnlyChanges = o.drawOnlyChanges;
    int w = o.width, h = o.height;
    bool fullscreen = o.fullscreen, maximized = false;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (s.remember && Prefs::HasKey(kKeyWidth) && Prefs::HasKey(kKeyHeight)) {
        w = Prefs::GetInt(kKeyWidth, w);
        h = Prefs::GetInt(kKeyHeight, h);
    }
    if (s.remember && Prefs::HasKey(kKeyFullscreen)) fullscreen = Prefs::GetInt(kKeyFullscreen, 0) != 0;
    if (s.remember) maximized = Prefs::GetInt(kKeyMaximized, 0) != 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    // The frame is unknown until the window is shown: leave room for a usual one.
    const WindowSize fit = FitWindowSize(w, h, usable.w > 0 ? usable.w - kFrameAllowanceWidth : 0,
                                         usable.h > 0 ? usable.h - kFrameAllowanceHeight : 0);
    s.savedW = fit.width;
    s.savedH = fit.height;
    if (s.remember && Prefs::HasKey(kKeyX) && Prefs::HasKey(kKeyY)) {
        const int px = Prefs::GetInt(kKeyX, 0), py = Prefs::GetInt(kKeyY, 0);
        if (PlaceIsVisible(px, py, fit.width, fit.height)) {
            x = px;
            y = py;
            s.savedX = px;
            s.savedY = py;
            s.havePosition = true;
        }
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (maximized) flags |= SDL_WINDOW_MAXIMIZED;
    SetGlAttributes();
    s.window = SDL_CreateWindow(o.title.c_str(), x, y, fit.width, fit.height, flags);
    if (s.window) s.context = SDL_GL_CreateContext(s.window);
    if (!s.window || !s.context) {
        const std::string error = HeadlessHint("Cannot open an OpenGL ES 3.0 window");
        if (s.window) SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        s = State{};
        return error;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_SetWindowMinimumSize(s.window, kMinWindowWidth, kMinWindowHeight);
    s.maximized = maximized || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_MAXIMIZED) != 0;
    s.hidden = o.hidden;
    if (!o.hidden) FitFrameInside(s, usable);
    if (fullscreen && UnmanagedFullscreen::Needed(s.window)) UnmanagedFullscreen::Cover(s.window);
    s.vsync = false;
    if (o.vsync) s.vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(s.window, &mode) == 0 && mode.refresh_rate > 0)
        s.refreshRate = mode.refresh_rate;
    // Input fields switch text input on while they have the focus.
    SDL_StopTextInput();

    GpuResources::ContextCreated();
    World::Get().renderPhase = &Window::RenderFrame;
    UpdateSizes(s);
    s.nextFrameDue = s.lastWake = Now();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s.renderer = renderer ? renderer : "?";
    // The browser's canvas antialiases by itself.
    s.msaaSamples = Host::Platform() == RuntimePlatform::WebGL && o.msaaSamples < 0
                        ? 0
                        : ChooseMultisampling(o.msaaSamples, s.renderer);
    Log::Info("Window open: " + std::to_string(s.windowW) + " x " + std::to_string(s.windowH) +
              " (drawable " + std::to_string(s.drawableW) + " x " + std::to_string(s.drawableH) + "), " +
              (version ? version : "?") + ", " + s.renderer + (s.vsync ? ", vsync" : ", no vsync") +
              (s.msaaSamples > 0 ? ", multisampling " + std::to_string(s.msaaSamples) + "x"
                                 : std::string(", no multisampling")));
    return {};
}

void Window::Close() {
    State& s = S();
    if (!s.window) return;
    SaveNow(s);
    s.target.Release();
    s.under.Release();
    s.underCover = -1;
    Renderer::ReleaseContext();
    GpuResources::ContextDestroyed();
    Screenshots::CancelPending();
    World::Get().renderPhase = nullptr;
    for (SDL_GameController* c : s.controllers)
        SDL_GameControllerClose(c);
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    if (s.controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s = State{};
}

bool Window::IsOpen() {
    return S().window != nullptr;
}

// Returns false when the loop should end: no window is open, or a quit or close event has come in.
bool Window::PumpEvents() {
    State& s = S();
    if (!s.window) return false;
    // Pointer events are converted with these sizes, so they are refreshed before the queue is
    // read, and again after it because an event such as F11 can change them.
    UpdateSizes(s);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(s, e);
    UpdateSizes(s);
    if (s.savePending && Now() - s.lastChange >= kSaveDelay) SaveNow(s);
    return !s.quit;
}

void Window::Present() {
    State& s = S();
    // A turn without drawing must not swap: after a swap the back buffer's content is undefined,
    // so swapping again could show garbage.
    if (!s.window || !s.drew) return;
    SDL_GL_SwapWindow(s.window);
    const double now = Now();
    ++s.presented;
    // Frames presented back to back while vsync is trusted show whether the swap waits.
    if (s.vsync && !s.sleptSinceSwap && s.lastSwap > 0.0) {
        s.vsyncIntervalSum += now - s.lastSwap;
        if (++s.vsyncSamples == kVsyncSamples) {
            // At 60 Hz the limit is 0.75 / 60 = 12.5 ms. An average over 30 swaps below that means
            // they do not wait for the display; single short intervals are evened out. Once
            // withdrawn, vsync stays untrusted until the window is opened again.
            if (s.vsyncIntervalSum / kVsyncSamples < 0.75 / s.refreshRate) {
                s.vsync = false;
                Log::Info("Vsync does not pace the frames here: they are limited to " +
                          std::to_string(Time::targetFrameRate()) + " a second");
            }
            s.vsyncIntervalSum = 0.0;
            s.vsyncSamples = 0;
        }
    }
    s.lastSwap = now;
    s.sleptSinceSwap = false;
    if (!s.firstPresented) {
        s.firstPresented = true;
        s.startup = now - s.openStart;
        Log::Info("First frame presented after " +
                  std::to_string(static_cast<int>(s.startup * 1000.0 + 0.5)) + " ms");
    }
}

// Sleeps until the next turn is due. A trusted vsync swap has already waited, a drawn frame
// without vsync is timed precisely, and a turn that drew nothing waits on the event queue so that
// input wakes it.
void Window::WaitForNextFrame() {
    State& s = S();
    if (!s.window) return;
    if (s.firstPresented && !s.controllersStarted) StartControllers(s);
    if (s.hidden) {
        s.sleptSinceSwap = true;
        // With a null pointer SDL leaves the event in the queue, where PumpEvents will find it.
        SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
        // Restarts the schedule, so time spent hidden is not made up with a burst of frames.
        s.nextFrameDue = s.lastWake = Now();
        return;
    }
    double now = Now();
    if (s.drew)
        s.stillSince = -1.0;
    else if (s.stillSince < 0.0)
        s.stillSince = now;
    const int fps = Time::targetFrameRate();
    // The swap waited for the display: the frame is paced already.
    if (s.drew && s.vsync) {
        s.nextFrameDue = s.lastWake = now;
        return;
    }
    // The shortest gap between two turns when events keep waking the loop: the display's period or
    // the target's, whichever is smaller. 60 Hz with a target of 120 gives 1/120 s.
    const double shortest = 1.0 / std::max(s.refreshRate, fps > 0 ? static_cast<double>(fps) : 0.0);
    // With vsync this point is reached only if nothing was drawn, so no swap has waited and the
    // display's period is used instead. Without vsync the target rate counts, and a rate of zero
    // or less means no limit.
    double period = s.vsync ? 1.0 / s.refreshRate : (fps > 0 ? 1.0 / fps : 0.0);
    const bool idle = !s.drew && s.stillSince >= 0.0 && now - s.stillSince >= kStillBeforeIdle;
    // After a second without drawing, a period of 1/60 s grows to 0.1 s; a slower target rate is
    // left as it is.
    if (idle) period = std::max(period, kIdlePeriod);
    if (period <= 0.0) {
        s.nextFrameDue = s.lastWake = now;
        return;
    }
    // Counting on from the previous due time rather than from now lets a slightly late wake be
    // made up on the next turn, so the average rate holds.
    s.nextFrameDue += period;
    // Far behind (a stall, a slow frame): start counting again from now rather than rushing.
    if (now > s.nextFrameDue + period) s.nextFrameDue = now;
    while (now < s.nextFrameDue) {
        s.sleptSinceSwap = true;
        const double left = s.nextFrameDue - now;
        if (!s.drew) {
            // Nothing changed on screen: any event (input, a resize) is a reason to look again,
            // but not sooner than a frame of the display.
            if (SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(left * 1000.0))) == 1) {
                // A moving mouse can deliver events far faster than frames; measuring from the
                // last wake keeps those events from driving the loop beyond the shortest period.
                const double earliest = s.lastWake + shortest;
                now = Now();
                if (now < earliest) SDL_Delay(static_cast<Uint32>((earliest - now) * 1000.0) + 1);
                // An early wake moves the schedule, so the next period counts from this moment.
                s.nextFrameDue = Now();
                break;
            }
        } else if (left > 0.002) {
            // Sleep in whole milliseconds, then yield through the rest for precision.
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        } else {
            SDL_Delay(0);
        }
        now = Now();
    }
    s.lastWake = Now();
}

// Seconds from an arbitrary starting point, so only differences between two calls mean something.
// The counter's frequency is fixed while the program runs and is read once.
double Window::Now() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

namespace {
// Draws the picture under the cover once (whole, into s.under) if it is not kept yet, copies this
// frame's parts from it into the bound frame target and leaves the UI to draw from the cover up.
void DrawOverUnder(State& s, int w, int h, int cover) {
    if (s.underCover != cover) {
        bool fresh = false;
        const DirtyRects parts = RenderHooks::clip;
        RenderHooks::clip.Clear();
        if (!s.under.Bind(w, h, 0, &fresh)) {
            s.target.Bind(w, h, s.msaaSamples);
            RenderHooks::clip = parts;
            Renderer::Submit();
            return;
        }
        Renderer::Submit();
        RenderHooks::uiFirstQuad = 0;
        RenderHooks::uiEndQuad = cover;
        RenderHooks::drawUi(w, h);
        glDisable(GL_SCISSOR_TEST);
        RenderHooks::clip = parts;
        s.underCover = cover;
    } else {
        Renderer::Skip();
    }
    s.under.CopyInto(s.target, RenderHooks::clip);
    RenderHooks::uiFirstQuad = cover;
    RenderHooks::uiEndQuad = INT_MAX;
}
} // namespace

void Window::RenderFrame() {
    State& s = S();
    s.drew = false;
    s.lastArea.Clear();
    if (!s.window || s.hidden) return;
    const int w = s.drawableW, h = s.drawableH;
    const bool uiKnown = static_cast<bool>(RenderHooks::prepareUi) || !RenderHooks::drawUi;
    const bool must =
        !s.drawOnlyChanges || !uiKnown || !s.haveSignature || s.damaged || Screenshots::capturePending();
    const double now = Now();
    // Motion outside a run (gems turning on the home screen, an ad's animated poster, a popup's
    // entrance) is drawn less often, the scene's and the UI's alike; a frame that could not be
    // drawn yet is not even gathered. (A tenth of a period early is on time: the display's ticks
    // jitter.)
    if (!must && s.sceneRate > 0 && now - s.lastSceneDraw < 0.9 / s.sceneRate) return;
    FramePhase::Begin(FramePhase::PrepareScene);
    const bool note = Screenshots::noteShowing();
    const uint64_t scene = Mix(Renderer::Prepare(w, h), note ? 1u : 0u);
    FramePhase::End(FramePhase::PrepareScene);
    FramePhase::Begin(FramePhase::PrepareUi);
    const uint64_t ui = RenderHooks::prepareUi ? RenderHooks::prepareUi(w, h) : 0;
    FramePhase::End(FramePhase::PrepareUi);
    // Under a layer that covers it (a popup's dimmer, an ad) outside a run, the scene's own
    // motion (the backdrop's drift) is not drawn: frames are drawn for the UI's changes, and the
    // scene is drawn whole again once uncovered.
    const bool held = !must && s.sceneRate > 0 && RenderHooks::uiCoversScene;
    bool sceneMoved = scene != s.lastScene;
    if (held && sceneMoved) {
        sceneMoved = false;
        s.sceneStale = true;
    }
    const bool whole = must || (s.sceneStale && !held);
    if (!whole && !sceneMoved && ui == s.lastUi) return;
    // Where the picture changed: the scene's moved objects and the UI's changed quads, both
    // against the last picture drawn (kept in the frame target). A frame that changed more than
    // kMostRedrawn of its area is drawn whole, straight into the window unless multisampled or
    // only the UI changed (the copy out of the target costs as much as a layer of the scene).
    DirtyRects& area = s.area;
    area.Clear();
    const bool sceneKnown = !sceneMoved || (note == s.lastNote && Renderer::ChangedArea(area));
    const bool uiKnownArea = ui == s.lastUi || (RenderHooks::changedArea && RenderHooks::changedArea(area));
    const bool small = sceneKnown && uiKnownArea && static_cast<double>(area.area()) <= kMostRedrawn * w * h;
    const bool partial = !whole && s.targetCurrent && small;
    // The first frame goes straight into the window: the copy out of the target would compile its
    // shader before the first picture is up.
    const bool wantTarget = s.msaaSamples > 0 || (s.drawOnlyChanges && (!sceneMoved || small));
    bool fresh = false;
    const bool inTarget = wantTarget && s.target.Bind(w, h, s.msaaSamples, &fresh);
    if (!inTarget) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    RenderHooks::clip.Clear();
    if (partial && inTarget && !fresh) RenderHooks::clip = area;
    if (RenderHooks::clip.empty()) s.sceneStale = false;
    s.lastArea = RenderHooks::clip;
    s.lastScene = scene;
    s.lastUi = ui;
    s.lastNote = note;
    s.haveSignature = true;
    s.damaged = false;
    s.lastSceneDraw = now;
    // Held under a cover, a partial frame copies its parts from the picture under the cover and
    // draws only the cover and what lies over it there.
    const int cover = RenderHooks::uiCoverQuad;
    const bool overUnder =
        held && !RenderHooks::clip.empty() && cover >= 0 && s.target.samples() == 0 && RenderHooks::drawUi;
    if (!overUnder) s.underCover = -1;
    FramePhase::Begin(FramePhase::Draw);
    FramePhase::Begin(FramePhase::DrawScene);
    if (overUnder)
        DrawOverUnder(s, w, h, cover);
    else
        Renderer::Submit();
    FramePhase::End(FramePhase::DrawScene);
    FramePhase::Begin(FramePhase::DrawUi);
    if (RenderHooks::drawUi) RenderHooks::drawUi(w, h);
    RenderHooks::uiFirstQuad = 0;
    RenderHooks::uiEndQuad = INT_MAX;
    FramePhase::End(FramePhase::DrawUi);
    RenderHooks::clip.Clear();
    glDisable(GL_SCISSOR_TEST);
    s.targetCurrent = inTarget;
    FramePhase::Begin(FramePhase::Resolve);
    if (inTarget) s.target.ResolveToWindow();
    FramePhase::End(FramePhase::Resolve);
    Screenshots::CaptureFrame(w, h);
    FramePhase::End(FramePhase::Draw);
    s.drew = true;
}

const DirtyRects& Window::lastRedrawnArea() {
    return S().lastArea;
}

// Zero or less removes the limit. It slows only changes of the scene, and frames that have to be
// drawn ignore it.
void Window::SetSceneFrameRate(int fps) {
    S().sceneRate = fps;
}

void Window::SetFullscreen(bool on) {
    State& s = S();
    if (!s.window || on == Fullscreen(s)) return;
    if (on) SaveNow(s);
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Fullscreen not changed: ") + SDL_GetError());
    // SDL now reports the new size; without a window manager that does it, the window is not
    // there yet.
    else if (UnmanagedFullscreen::Needed(s.window) && on)
        UnmanagedFullscreen::Cover(s.window);
    else if (UnmanagedFullscreen::Needed(s.window))
        UnmanagedFullscreen::Place(s.window, s.havePosition ? s.savedX : 0, s.havePosition ? s.savedY : 0,
                                   s.savedW, s.savedH);
    UpdateSizes(s);
    s.damaged = true;
    SaveNow(s);
}

bool Window::IsFullscreen() {
    return Fullscreen(S());
}

void Window::SetSize(int width, int height) {
    State& s = S();
    if (!s.window) return;
    // Mesa's software driver keeps drawing at the size it first saw until a frame has been
    // presented: present an empty one before the first resize.
    if (!s.firstPresented && (width != s.windowW || height != s.windowH)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(s.window);
    }
    SDL_SetWindowSize(s.window, width, height);
    UpdateSizes(s);
    s.damaged = true;
}

int Window::drawableWidth() {
    return S().drawableW;
}
int Window::drawableHeight() {
    return S().drawableH;
}
bool Window::vsync() {
    return S().vsync;
}

void Window::SetVsync(bool on) {
    State& s = S();
    if (!s.window) return;
    s.vsync = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    s.vsyncIntervalSum = 0.0;
    s.vsyncSamples = 0;
    Log::Info(std::string("Frames paced by ") + (s.vsync ? "vsync" : "the frame limiter"));
}
bool Window::IsHidden() {
    return S().hidden;
}
bool Window::IsMaximized() {
    return S().maximized;
}
int64_t Window::presentedFrames() {
    return S().presented;
}
bool Window::drewThisFrame() {
    return S().drew;
}
int Window::multisampling() {
    return S().msaaSamples > 0 ? S().msaaSamples : 0;
}
std::string Window::rendererName() {
    return S().renderer;
}
double Window::startupSeconds() {
    return S().startup;
}
SDL_Window* Window::sdlWindow() {
    return S().window;
}

int Window::gamepadCount() {
    return static_cast<int>(S().controllers.size());
}

bool Window::CanRumble() {
    for (SDL_GameController* c : S().controllers)
        if (SDL_GameControllerHasRumble(c)) return true;
    return Host::CanVibrate();
}

bool Window::Rumble(float strength, uint32_t milliseconds) {
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    bool any = false;
    for (SDL_GameController* c : S().controllers)
        if (SDL_GameControllerRumble(c, level, level, milliseconds) == 0) any = true;
    // A phone in the browser vibrates itself.
    if (Host::Vibrate(level > 0 ? milliseconds : 0)) any = true;
    return any;
}
