#pragma once
#include <climits>
#include <cstdint>
#include <functional>

#include "platform/render/DirtyRects.h"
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
//   front faces counter-clockwise, the scissor test off (each pass sets it), stencil test off, colour mask
//   all on;
//   blending on with straight alpha: glBlendFuncSeparate(SRC_ALPHA, ONE_MINUS_SRC_ALPHA,
//   ONE, ONE_MINUS_SRC_ALPHA);
//   no program, vertex array 0, array buffer 0, texture unit 0 active with texture 0 bound.
// The hook may leave any state behind except: the frame's framebuffer bound and the viewport. The renderer
// sets everything it needs at the start of every frame. The default framebuffer has a depth buffer of 24 bits
// and a stencil buffer of 8 bits (cleared with the scene), possibly multisampled. The scene and the UI
// each draw every part of clip in turn (see ClipPasses), which never overlap.

struct RenderHooks {
    // The UI, drawn over the scene into the current GL context; arguments are the drawable size.
    static inline std::function<void(int width, int height)> drawUi;
    static inline std::function<uint64_t(int width, int height)> prepareUi;
    // After prepareUi: adds to `areas` the pixel rectangles outside which the UI draws what it
    // drew in the last frame drawn; false when the whole frame may differ.
    static inline std::function<bool(DirtyRects& areas)> changedArea;
    // Set by prepareUi: the UI lays a layer of more than half opacity over the whole frame (a
    // popup's dimmer, an ad's backdrop), so the scene's own motion may go undrawn (the UI's
    // fingerprint and changed areas leave out what it draws under that layer).
    static inline bool uiCoversScene = false;
    // Set by prepareUi with uiCoversScene: the index of that layer's quad among the UI's quads.
    static inline int uiCoverQuad = -1;
    // The UI's quads drawUi draws, [uiFirstQuad, uiEndQuad): the window draws what lies under a
    // cover once into a picture of its own and then only the cover and what lies over it. A pass
    // that ends short of the last quad leaves the frame to be drawn still (a later pass draws it).
    static inline int uiFirstQuad = 0;
    static inline int uiEndQuad = INT_MAX;

    // The parts of the frame being drawn: when there are any, the scene and the UI draw each of
    // them in turn and only inside it (the scissor test), over the last frame's pixels kept
    // outside them; none: the whole frame, once.
    static inline DirtyRects clip{};
    // How many times a pass draws its frame: once per part, or once for the whole frame.
    static int ClipPasses() { return clip.empty() ? 1 : clip.count(); }
    // Sets the scissor test for the given pass.
    static void ApplyClip(int pass);
};

inline void RenderHooks::ApplyClip(int pass) {
    if (pass < clip.count()) {
        const DirtyRects::Rect& r = clip[pass];
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.width, r.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}
