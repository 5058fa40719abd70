#include "platform/app/MainLoop.h"

#include <emscripten.h>

#include <memory>

#include "platform/app/Host.h"

namespace {
// Unpaced runs go on for this long per visit before the page gets control back.
constexpr double kUnpacedSliceMs = 12.0;

struct Loop {
    MainLoop::Pace pace;
    MainLoop::Callbacks callbacks;
    bool finished = false;
    bool started = false;
    bool shown = false;
};

void Step(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    if (loop.finished) return;
    // Unpaced frames do not wait for the display (a hidden or headless page keeps running). The
    // timing can be set only once the loop exists.
    if (!loop.started && loop.pace == MainLoop::Pace::Unpaced)
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    loop.started = true;
    const double start = emscripten_get_now();
    bool more = true;
    do {
        more = loop.callbacks.frame();
    } while (more && loop.pace == MainLoop::Pace::Unpaced && emscripten_get_now() - start < kUnpacedSliceMs);
    if (!loop.shown) {
        loop.shown = true; // the page takes its loading screen away
        // JavaScript, kept as written: clang-format would break its operators.
        // clang-format off
        EM_ASM({ if (Module.veldranoFirstFrame) Module.veldranoFirstFrame(); });
        // clang-format on
    }
    if (more) return;
    loop.finished = true;
    emscripten_cancel_main_loop();
    Host::Exit(loop.callbacks.finish());
}
} // namespace

namespace MainLoop {

int Run(Pace pace, Callbacks callbacks) {
    // Lives as long as the page: the loop keeps calling it after this call has unwound.
    auto* loop = new Loop{pace, std::move(callbacks)};
    // Control goes back to the page: this call does not return.
    emscripten_set_main_loop_arg(Step, loop, 0, 1);
    return 0;
}

} // namespace MainLoop
