#pragma once
#include <functional>

// Drives the frame loop. On the desktop it is a plain loop on the calling thread; in the browser
// every frame is a call from the page's event loop, which must get control back between frames,
// so Run does not return there: nothing after it runs, and locals of its callers are gone (keep
// what the callbacks use on the heap). finish's code ends the process, or the page's run.
namespace MainLoop {

enum class Pace {
    Display, // one frame per display refresh (the desktop calls betweenFrames to wait)
    Unpaced, // as fast as frames go (headless runs); the browser still yields now and then
};

struct Callbacks {
    std::function<bool()> frame;         // one frame; false ends the loop
    std::function<void()> betweenFrames; // desktop only, after each frame that goes on
    std::function<int()> finish;         // once, after the last frame: the exit code
};

// The exit code on the desktop; in the browser it hands finish's code to the page.
int Run(Pace pace, Callbacks callbacks);

} // namespace MainLoop
