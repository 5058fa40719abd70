#pragma once

struct SDL_Window;

// Desktop fullscreen where no window manager gives it: on X11 without one that supports
// _NET_WM_STATE_FULLSCREEN (none at all, twm), SDL reports the desktop's size while the window
// keeps its own, so the frames would be drawn for a size the window does not have. There the
// window is placed over the whole display, and back, by the game itself.
namespace UnmanagedFullscreen {
// Whether the window's fullscreen has to be done here (X11 with no such window manager).
bool Needed(SDL_Window* window);
// Places the window over its display, and waits until the X server has done it.
void Cover(SDL_Window* window);
// Places the window at x, y with the given size (window points), and waits likewise.
void Place(SDL_Window* window, int x, int y, int width, int height);
} // namespace UnmanagedFullscreen
