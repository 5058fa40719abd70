#include "platform/render/FrameTarget.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Gl.h"

bool FrameTarget::Bind(int width, int height, int samples, bool* fresh) {
    if (fresh) *fresh = false;
    if (failed_ || width <= 0 || height <= 0 || samples < 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // The samples asked for are compared, not those in use. If 8 are asked and the driver allows
    // 4, comparing with 4 would rebuild the buffers on every call.
    if (framebuffer_ && width == width_ && height == height_ && samples == asked_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    Release();
    // Tells the caller that the storage is new and its contents undefined, so nothing from an
    // earlier frame can be relied on.
    if (fresh) *fresh = true;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int use = std::min(samples, static_cast<int>(most));
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A multisampled target gets a second, single-sampled colour buffer of the same size and
    // format. It has no depth, since only colour is resolved.
    if (complete && use > 0) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glGenRenderbuffers(1, &resolveColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    if (!complete) {
        Log::Warning("Frame target (" + std::to_string(use) +
                     " samples) is not available: drawing without it");
        // Release clears `failed_`, so the flag must be set after it; otherwise every call would
        // try again and log the warning again.
        Release();
        failed_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    width_ = width;
    height_ = height;
    asked_ = samples;
    samples_ = use;
    return true;
}

void FrameTarget::ResolveToWindow() {
    if (!framebuffer_) return;
    uint32_t source = framebuffer_;
    if (resolveFramebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Resolving first into a buffer of the same format matters on OpenGL ES, where a
        // multisampled blit needs matching formats and the window's may differ.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::CopyInto(const FrameTarget& into, const DirtyRects& parts) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.framebuffer_);
    for (int i = 0; i < parts.count(); ++i) {
        const DirtyRects::Rect& p = parts[i];
        glBlitFramebuffer(p.x, p.y, p.x + p.width, p.y + p.height, p.x, p.y, p.x + p.width, p.y + p.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer_);
}

// Needs the GL context that made the objects to be current. Zeroed names make a second call
// harmless, and clearing `failed_` lets the next Bind try afresh.
void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveColour_) glDeleteRenderbuffers(1, &resolveColour_);
    framebuffer_ = colour_ = depthStencil_ = resolveFramebuffer_ = resolveColour_ = 0;
    width_ = height_ = samples_ = asked_ = 0;
    failed_ = false;
}
