#pragma once
#include <cstdint>
#include <functional>

#include "platform/render/Gl.h"

// Drawing passes that other layers add to the window's frame, after the 3D scene.
//
// prepareUi, when set, runs first in every frame and returns a fingerprint of what drawUi would
// draw (equal fingerprints: equal pixels); a frame whose scene and UI fingerprints match the last
// drawn one need not be drawn. Without it, every frame is drawn.
//
// GL state on entry to drawUi (OpenGL ES 3.0, the window's context):
//   the frame's framebuffer bound (the window's back buffer, or the multisampled target that is
//   resolved into it afterwards); viewport (0, 0, width, height);
//   depth test off (depth writes on, the scene's depth still in the buffer), face culling off,
//   front faces counter-clockwise, the scissor test as clip says, stencil test off, colour mask
//   all on;
//   blending on with straight alpha: glBlendFuncSeparate(SRC_ALPHA, ONE_MINUS_SRC_ALPHA,
//   ONE, ONE_MINUS_SRC_ALPHA);
//   no program, vertex array 0, array buffer 0, texture unit 0 active with texture 0 bound.
// The hook may leave any state behind except: the frame's framebuffer bound and the viewport. The renderer
// sets everything it needs at the start of every frame. The default framebuffer has a depth buffer of 24 bits
// and a stencil buffer of 8 bits (cleared with the scene), possibly multisampled. A pixel rectangle of the
// frame, origin bottom left; off: the whole frame.
struct RenderClip {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
};

struct RenderHooks {
    // The UI, drawn over the scene into the current GL context; arguments are the drawable size.
    static inline std::function<void(int width, int height)> drawUi;
    static inline std::function<uint64_t(int width, int height)> prepareUi;
    // After prepareUi: the pixel rectangle (origin bottom left) outside which the UI draws what
    // it drew last frame; false when the whole frame may differ.
    static inline std::function<bool(int& x, int& y, int& width, int& height)> changedArea;

    // The part of the frame being drawn: when on, the scene and the UI draw only inside it (the
    // scissor test), over the last frame's pixels kept outside it.
    using Clip = RenderClip;
    static inline RenderClip clip{};
    // Sets the scissor test as clip says.
    static void ApplyClip();
};

inline void RenderHooks::ApplyClip() {
    if (clip.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.width, clip.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}
