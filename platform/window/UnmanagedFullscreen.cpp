#include "platform/window/UnmanagedFullscreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <cstring>

namespace {
// Xlib as SDL loads it: the game does not link it itself.
struct Xlib {
    void* handle = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    bool ok = false;
};

template <typename F> void Load(void* handle, const char* name, F& f) {
    f = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
}

const Xlib& X() {
    static const Xlib x = [] {
        Xlib l;
        l.handle = SDL_LoadObject("libX11.so.6");
        if (!l.handle) return l;
        Load(l.handle, "XInternAtom", l.internAtom);
        Load(l.handle, "XGetWindowProperty", l.getWindowProperty);
        Load(l.handle, "XFree", l.free);
        Load(l.handle, "XMoveResizeWindow", l.moveResizeWindow);
        Load(l.handle, "XSync", l.sync);
        l.ok = l.internAtom && l.getWindowProperty && l.free && l.moveResizeWindow && l.sync;
        return l;
    }();
    return x;
}

bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && X().ok;
}

// The window manager lists _NET_WM_STATE_FULLSCREEN in the root window's _NET_SUPPORTED.
bool ManagerDoesFullscreen(Display* display) {
    const Xlib& x = X();
    const Atom supported = x.internAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Window root = DefaultRootWindow(display);
    if (x.getWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                            &data) != Success ||
        !data)
        return false;
    bool found = false;
    if (format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == fullscreen;
    }
    x.free(data);
    return found;
}
} // namespace

bool UnmanagedFullscreen::Needed(SDL_Window* window) {
    SDL_SysWMinfo info;
    return X11Of(window, info) && !ManagerDoesFullscreen(info.info.x11.display);
}

void UnmanagedFullscreen::Place(SDL_Window* window, int x, int y, int width, int height) {
    SDL_SysWMinfo info;
    if (width <= 0 || height <= 0 || !X11Of(window, info)) return;
    X().moveResizeWindow(info.info.x11.display, info.info.x11.window, x, y, static_cast<unsigned>(width),
                         static_cast<unsigned>(height));
    X().sync(info.info.x11.display, False);
}

void UnmanagedFullscreen::Cover(SDL_Window* window) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &r) == 0) Place(window, r.x, r.y, r.w, r.h);
}
#else
bool UnmanagedFullscreen::Needed(SDL_Window*) {
    return false;
}
void UnmanagedFullscreen::Place(SDL_Window*, int, int, int, int) {}
void UnmanagedFullscreen::Cover(SDL_Window*) {}
#endif
