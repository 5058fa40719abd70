/*
 * Runs frames until one returns false, then returns what finish gives.
 */
#include "platform/app/MainLoop.h"

namespace MainLoop {

int Run(Pace pace, Callbacks callbacks) {
    while (callbacks.frame())
        if (pace == Pace::Display && callbacks.betweenFrames) callbacks.betweenFrames();
    return callbacks.finish();
}

} // namespace MainLoop
