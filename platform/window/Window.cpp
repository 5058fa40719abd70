#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshots.h"
#include "platform/store/Prefs.h"

namespace {
constexpr const char* kKeyWidth = "window.width";
constexpr const char* kKeyHeight = "window.height";
constexpr const char* kKeyFullscreen = "window.fullscreen";
constexpr double kSaveDelay = 0.5; // seconds without resizing before the size is stored

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool remember = false;
    bool vsync = false;
    bool quit = false;
    int windowW = 0, windowH = 0;     // points
    int drawableW = 0, drawableH = 0; // pixels
    int savedW = 0, savedH = 0;       // the last windowed size
    bool savePending = false;
    double lastResize = 0.0;
    double openStart = 0.0;
    double startup = 0.0;
    bool firstPresented = false;
    double nextFrameDue = 0.0;
    bool pointerInside = false; // the pointer has a position over the window
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    int tapHolds = 0; // keys and buttons holding a tap down
    std::vector<SDL_GameController*> controllers;
};

State& S() {
    static State s;
    return s;
}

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
}

bool Fullscreen(const State& s) {
    return s.window &&
           (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SaveNow(State& s) {
    s.savePending = false;
    if (!s.remember || !s.window) return;
    if (!Fullscreen(s) && s.windowW > 0 && s.windowH > 0) {
        s.savedW = s.windowW;
        s.savedH = s.windowH;
    }
    if (s.savedW > 0 && s.savedH > 0) {
        if (Prefs::GetInt(kKeyWidth, -1) != s.savedW) Prefs::SetInt(kKeyWidth, s.savedW);
        if (Prefs::GetInt(kKeyHeight, -1) != s.savedH) Prefs::SetInt(kKeyHeight, s.savedH);
    }
    const int fs = Fullscreen(s) ? 1 : 0;
    if (Prefs::GetInt(kKeyFullscreen, -1) != fs) Prefs::SetInt(kKeyFullscreen, fs);
}

// Window points to drawable pixels, origin bottom left.
Vector2 ToPixels(const State& s, float x, float y) {
    const float sx = s.windowW > 0 ? static_cast<float>(s.drawableW) / static_cast<float>(s.windowW) : 1.0f;
    const float sy = s.windowH > 0 ? static_cast<float>(s.drawableH) / static_cast<float>(s.windowH) : 1.0f;
    return {x * sx, static_cast<float>(s.drawableH - 1) - y * sy};
}

Vector2 TapPosition(const State& s) {
    if (s.pointerInside) return Input::mousePosition();
    return {static_cast<float>(s.drawableW) * 0.5f, static_cast<float>(s.drawableH) * 0.5f};
}

void TapDown(State& s) {
    if (s.tapHolds++ == 0) Input::PointerDown(TapPosition(s));
}

void TapUp(State& s) {
    if (s.tapHolds <= 0) return;
    if (--s.tapHolds == 0) Input::PointerUp(TapPosition(s));
}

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

bool IsTapKey(SDL_Keycode k) {
    return k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER;
}

void ReleaseHolds(State& s) {
    if (s.tapHolds > 0) {
        s.tapHolds = 1;
        TapUp(s);
    }
    if (Input::GetMouseButton(0)) Input::PointerUp(Input::mousePosition());
    s.fingerDown = false;
}

void HandleKey(State& s, const SDL_KeyboardEvent& e, bool down) {
    const SDL_Keycode k = e.keysym.sym;
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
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
    if (std::find(s.controllers.begin(), s.controllers.end(), c) == s.controllers.end()) {
        s.controllers.push_back(c);
        Log::Info(std::string("Gamepad connected: ") +
                  (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
    }
}

void CloseController(State& s, SDL_JoystickID id) {
    for (auto it = s.controllers.begin(); it != s.controllers.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            s.controllers.erase(it);
            return;
        }
    }
}

void HandleWindowEvent(State& s, const SDL_WindowEvent& e) {
    if (!s.window || e.windowID != SDL_GetWindowID(s.window)) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        s.quit = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        UpdateSizes(s);
        if (s.remember) {
            s.savePending = true;
            s.lastResize = Window::Now();
        }
        break;
    case SDL_WINDOWEVENT_LEAVE:
        s.pointerInside = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN: // also a browser tab that is no longer shown
    case SDL_WINDOWEVENT_MINIMIZED:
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
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            TapDown(s);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
            Input::KeyDown(KeyCode::Escape);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            TapUp(s);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
            Input::KeyUp(KeyCode::Escape);
        break;
    default:
        break;
    }
}

// Starts SDL's video on a display that shows something; an error line naming --headless if none.
std::string InitVideo() {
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
    x11Only = x11 && !wayland && !asked;
#endif
    // A busy X server can turn a connection away for a moment (EAGAIN): try again a few times.
    for (int attempt = 0;; ++attempt) {
        if (x11Only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (x11Only) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (ok) break;
        if (!x11Only || attempt == 4) return HeadlessHint("Cannot open a display");
        SDL_Delay(static_cast<Uint32>(10 * (attempt + 1)));
    }
    // With no display SDL falls back to drivers that show nothing; use them only when asked to.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetError("no display answers; set DISPLAY or WAYLAND_DISPLAY");
        return HeadlessHint("Cannot open a display");
    }
    return {};
}

void SetGlAttributes(int samples) {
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
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}
} // namespace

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
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Gamepads unavailable: ") + SDL_GetError());

    s.remember = o.restoreSaved;
    int w = o.width, h = o.height;
    bool fullscreen = o.fullscreen;
    if (s.remember && Prefs::HasKey(kKeyWidth) && Prefs::HasKey(kKeyHeight)) {
        w = Prefs::GetInt(kKeyWidth, w);
        h = Prefs::GetInt(kKeyHeight, h);
    }
    if (s.remember && Prefs::HasKey(kKeyFullscreen)) fullscreen = Prefs::GetInt(kKeyFullscreen, 0) != 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const WindowSize fit = FitWindowSize(w, h, usable.w, usable.h);
    s.savedW = fit.width;
    s.savedH = fit.height;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Multisampling is a wish: without it the game still runs.
    for (int samples : {o.msaaSamples, 0}) {
        SetGlAttributes(samples);
        s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    fit.width, fit.height, flags);
        if (s.window) s.context = SDL_GL_CreateContext(s.window);
        if (s.context) break;
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        if (samples == 0) break;
    }
    if (!s.window || !s.context) {
        const std::string error = HeadlessHint("Cannot open an OpenGL ES 3.0 window");
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        s = State{};
        return error;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_SetWindowMinimumSize(s.window, kMinWindowWidth, kMinWindowHeight);
    s.vsync = false;
    if (o.vsync) s.vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    // Input fields switch text input on while they have the focus.
    SDL_StopTextInput();

    GpuResources::ContextCreated();
    World::Get().renderPhase = &Window::RenderFrame;
    UpdateSizes(s);
    s.nextFrameDue = Now();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("Window open: " + std::to_string(s.windowW) + " x " + std::to_string(s.windowH) +
              " (drawable " + std::to_string(s.drawableW) + " x " + std::to_string(s.drawableH) + "), " +
              (version ? version : "?") + ", " + (renderer ? renderer : "?") +
              (s.vsync ? ", vsync" : ", no vsync"));
    return {};
}

void Window::Close() {
    State& s = S();
    if (!s.window) return;
    SaveNow(s);
    Renderer::ReleaseContext();
    GpuResources::ContextDestroyed();
    Screenshots::CancelPending();
    World::Get().renderPhase = nullptr;
    for (SDL_GameController* c : s.controllers)
        SDL_GameControllerClose(c);
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s = State{};
}

bool Window::IsOpen() {
    return S().window != nullptr;
}

bool Window::PumpEvents() {
    State& s = S();
    if (!s.window) return false;
    UpdateSizes(s);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(s, e);
    UpdateSizes(s);
    if (s.savePending && Now() - s.lastResize >= kSaveDelay) SaveNow(s);
    return !s.quit;
}

void Window::Present() {
    State& s = S();
    if (!s.window) return;
    SDL_GL_SwapWindow(s.window);
    if (!s.firstPresented) {
        s.firstPresented = true;
        s.startup = Now() - s.openStart;
        Log::Info("First frame presented after " +
                  std::to_string(static_cast<int>(s.startup * 1000.0 + 0.5)) + " ms");
    }
}

void Window::LimitFrameRate() {
    State& s = S();
    const int fps = Time::targetFrameRate();
    double now = Now();
    if (fps <= 0) {
        s.nextFrameDue = now;
        return;
    }
    const double period = 1.0 / fps;
    s.nextFrameDue += period;
    // Far behind (a stall, a slow frame): start counting again from now rather than rushing.
    if (now > s.nextFrameDue + period) s.nextFrameDue = now;
    // Sleep in whole milliseconds, then yield through the rest for precision.
    while (now < s.nextFrameDue) {
        const double left = s.nextFrameDue - now;
        if (left > 0.002)
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        else
            SDL_Delay(0);
        now = Now();
    }
}

double Window::Now() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void Window::RenderFrame() {
    State& s = S();
    if (!s.window) return;
    const int w = s.drawableW, h = s.drawableH;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Renderer::Render(w, h);
    if (RenderHooks::drawUi) RenderHooks::drawUi(w, h);
    Screenshots::CaptureFrame(w, h);
}

void Window::SetFullscreen(bool on) {
    State& s = S();
    if (!s.window || on == Fullscreen(s)) return;
    if (on && s.windowW > 0) {
        s.savedW = s.windowW;
        s.savedH = s.windowH;
    }
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Fullscreen not changed: ") + SDL_GetError());
    UpdateSizes(s);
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
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(s.window);
    }
    SDL_SetWindowSize(s.window, width, height);
    UpdateSizes(s);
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
double Window::startupSeconds() {
    return S().startup;
}
SDL_Window* Window::sdlWindow() {
    return S().window;
}

bool Window::CanRumble() {
    for (SDL_GameController* c : S().controllers)
        if (SDL_GameControllerHasRumble(c)) return true;
    return false;
}

bool Window::Rumble(float strength, uint32_t milliseconds) {
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    bool any = false;
    for (SDL_GameController* c : S().controllers)
        if (SDL_GameControllerRumble(c, level, level, milliseconds) == 0) any = true;
    return any;
}
