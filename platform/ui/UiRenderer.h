#pragma once

// Draws every active canvas over the 3D scene with its own small GLES 3 program: textured,
// colour-tinted quads with procedural rounded corners and fills, alpha blended, no depth test.
// GL state it changes is restored. GL objects are made on the first Draw in the current context.
class UiRenderer {
  public:
    // Sets RenderHooks::drawUi to Draw.
    static void Install();
    // Into the current GL context's bound framebuffer, width x height pixels.
    static void Draw(int width, int height);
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
