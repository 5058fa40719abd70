#include "platform/app/FramePhase.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, MarkPhase, (int part), {
    if (Module.veldranoPhases) performance.mark('veldrano:' + part);
});
EM_JS(void, MeasurePhase, (int part), {
    if (!Module.veldranoPhases) return;
    var names = ['world', 'prepare-scene', 'prepare-ui', 'draw', 'draw-scene', 'draw-ui', 'resolve'];
    performance.measure('veldrano:' + names[part], 'veldrano:' + part);
});
// clang-format on

namespace FramePhase {
void Begin(Part part) {
    MarkPhase(static_cast<int>(part));
}
void End(Part part) {
    MeasurePhase(static_cast<int>(part));
}
} // namespace FramePhase
