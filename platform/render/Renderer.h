#pragma once
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/render/DirtyRects.h"

struct RenderStats {
    int drawCalls = 0; // instanced draws issued
    int instances = 0; // renderers drawn
    int cameras = 0;
};

// Draws the scene: every active, enabled camera in ascending depth, each clearing as its flags
// say and drawing every enabled MeshRenderer of an active object that has a mesh. Opaque
// materials first (depth-tested and written, back faces culled), then transparent ones farthest
// first. Renderers sharing a mesh, a shader and a texture are drawn with one instanced call; a
// renderer's own colours travel as instance data, so own material copies do not split batches.
// The steady-state frame makes no heap allocations.
class Renderer {
  public:
    // Draws into the current framebuffer over (0, 0, width, height). Needs a current GL ES 3
    // context (the window's); GL objects are made on first use in each context.
    static void Render(int width, int height);
    // At the drawable size of Screen.
    static void Render();
    // Render in two steps, so that a frame that would look like the last one need not be drawn:
    // Prepare gathers what the frame draws (no GL calls) and returns a fingerprint of it, equal
    // for two frames that would draw the same pixels; Submit draws what Prepare gathered.
    static uint64_t Prepare(int width, int height);
    static void Submit();
    // Takes what Prepare gathered as drawn without drawing it (the picture shows it already).
    static void Skip();
    // After Prepare: adds to areas the pixel rectangles (origin bottom left) outside which this
    // frame's scene looks as the last submitted one did; false when the whole frame may differ
    // (a camera moved, objects came or went, a mesh or texture changed).
    static bool ChangedArea(DirtyRects& areas);

    static const RenderStats& lastFrame() { return stats_; }

    // Height fog of every shader, by the world height of each pixel: full colour at and above
    // fogTop, full "_FogColor" at and below fogBottom, linear between. A road piece resting at
    // -8 (its top at -6) is wholly fogged; a standing one fades gently towards its foot.
    static inline float fogTop = 0.0f;
    static inline float fogBottom = -6.0f;
    // The "lit" shader's light: a world direction towards the light, and the ambient share.
    static inline Vector3 lightDirection{-0.45f, 0.8f, -0.4f};
    static inline float ambient = 0.5f;

    // Lets go of the renderer's GL objects in the current context (before the context goes).
    static void ReleaseContext();

  private:
    static inline RenderStats stats_{};
};
