#pragma once
#include <cstdint>

#include "platform/render/DirtyRects.h"

// An offscreen framebuffer (colour, depth and stencil renderbuffers, multisampled or not) that
// frames are drawn into and then copied (resolved) into the window's framebuffer. It lets the
// window pick multisampling once the renderer is known, and it keeps the last frame's pixels, so
// a frame may redraw only the part of the picture that changed.
class FrameTarget {
  public:
    // Binds the target for drawing at width x height with `samples` samples (0: none; at most
    // what the driver allows), making or remaking its storage as needed; *fresh is set when the
    // storage is new (its pixels are undefined). False when the driver refuses: framebuffer 0 is
    // then bound and later calls keep failing until Release.
    bool Bind(int width, int height, int samples, bool* fresh = nullptr);
    // Resolves the drawn frame into framebuffer 0, which stays bound.
    void ResolveToWindow();
    // Copies the given parts of this single-sampled target's picture into `into` (of the same
    // size), which is left bound.
    void CopyInto(const FrameTarget& into, const DirtyRects& parts) const;
    int samples() const { return samples_; }
    // Deletes the GL objects (their context must be current).
    void Release();

  private:
    uint32_t framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    // A multisampled target resolves first into this single-sampled one of the same format:
    // resolving straight into the window needs formats that match exactly, which a window's
    // framebuffer (RGB, BGRA, ...) often does not.
    uint32_t resolveFramebuffer_ = 0, resolveColour_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, asked_ = 0;
    bool failed_ = false;
};
