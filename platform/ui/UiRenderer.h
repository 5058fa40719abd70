#pragma once
#include <cstdint>

// Draws every active canvas over the 3D scene with its own small GLES 3 program: textured,
// colour-tinted quads with procedural rounded corners and fills, alpha blended, no depth test.
// Draw and Submit restore the GL state they change; the window's pass (Install) leaves the state
// RenderHooks documents on entry instead. GL objects are made on the first Draw in the current context.
class UiRenderer {
  public:
    // Sets RenderHooks::prepareUi to Prepare and RenderHooks::drawUi to Submit in the state
    // RenderHooks documents, which it leaves as found without asking GL for it.
    static void Install();
    // Into the current GL context's bound framebuffer, width x height pixels: Prepare, then Submit.
    static void Draw(int width, int height);
    // Lays the UI out and makes the textures it needs; returns a fingerprint of what it would
    // draw, equal for frames that would draw the same pixels.
    static uint64_t Prepare(int width, int height);
    // Draws what the last Prepare laid out.
    static void Submit(int width, int height);
    // Deletes the GL objects (the context must be current); the next Draw makes them again.
    static void ReleaseGL();
    // Drops the GL objects without deleting them (their context is gone).
    static void ForgetGL();

    struct Stats {
        int quads = 0;
        int batches = 0;
        int textRenders = 0; // texts rendered anew in the last Draw (cache misses)
    };
    static Stats lastStats();
};
