#pragma once
#include <functional>

// Drawing passes that other layers add to the window's frame, after the 3D scene.
//
// GL state on entry to drawUi (OpenGL ES 3.0, the window's context):
//   framebuffer 0 (the window's back buffer) bound; viewport (0, 0, width, height);
//   depth test off (depth writes on, the scene's depth still in the buffer), face culling off,
//   front faces counter-clockwise, scissor and stencil tests off, colour mask all on;
//   blending on with straight alpha: glBlendFuncSeparate(SRC_ALPHA, ONE_MINUS_SRC_ALPHA,
//   ONE, ONE_MINUS_SRC_ALPHA);
//   no program, vertex array 0, array buffer 0, texture unit 0 active with texture 0 bound.
// The hook may leave any state behind except: framebuffer 0 bound (screenshots read it after the
// hook) and the viewport. The renderer sets everything it needs at the start of every frame.
// The default framebuffer has a depth buffer of 24 bits and a stencil buffer of 8 bits (cleared
// with the scene), possibly multisampled.
struct RenderHooks {
    // The UI, drawn over the scene into the current GL context; arguments are the drawable size.
    static inline std::function<void(int width, int height)> drawUi;
};
