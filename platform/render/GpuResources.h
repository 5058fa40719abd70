#pragma once
#include <cstdint>

#include "platform/render/Mesh.h"

// GL names held by meshes and textures belong to one GL context. The window starts a new
// generation when it creates a context and ends it when the context goes; names from another
// generation are stale and are never passed to GL.
namespace GpuResources {
// 0 while no context is current.
uint64_t CurrentContext();
void ContextCreated();
void ContextDestroyed();
void Release(Mesh::Gpu& gpu);
void ReleaseTexture(uint32_t& name, uint64_t& context);
} // namespace GpuResources
