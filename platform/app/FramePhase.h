#pragma once

// Marks the parts of a frame on the browser's performance timeline (performance.measure, named
// "veldrano:<part>"), while the page asks for it by setting Module.veldranoPhases
// (tests/web/measure.js); elsewhere it costs nothing.
namespace FramePhase {

// Draw holds DrawScene, DrawUi and Resolve (the copy of the kept picture into the window).
enum Part { World, PrepareScene, PrepareUi, Draw, DrawScene, DrawUi, Resolve };

#ifdef __EMSCRIPTEN__
void Begin(Part part);
void End(Part part);
#else
inline void Begin(Part) {}
inline void End(Part) {}
#endif

} // namespace FramePhase
