/*
 * Numbers GL context generations and passes a name to glDelete only when its stored generation is
 * the current one; stale names are just zeroed, since a newer context may reuse the same numbers.
 */
#include "platform/render/GpuResources.h"

#include "platform/render/Gl.h"

namespace GpuResources {
namespace {
uint64_t current = 0;
uint64_t last = 0;
} // namespace

uint64_t CurrentContext() {
    return current;
}
void ContextCreated() {
    // Generations are not reused: create, destroy, create gives 1, 0, 2.
    current = ++last;
}
void ContextDestroyed() {
    current = 0;
}

void Release(Mesh::Gpu& gpu) {
    if (gpu.context != 0 && gpu.context == current) {
        if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
        if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
        if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    }
    gpu = Mesh::Gpu{};
}

void ReleaseTexture(uint32_t& name, uint64_t& context) {
    if (name && context != 0 && context == current) glDeleteTextures(1, &name);
    name = 0;
    context = 0;
}
} // namespace GpuResources
