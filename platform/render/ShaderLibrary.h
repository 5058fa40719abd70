#pragma once
#include <cstdint>
#include <string>

#include "platform/render/Material.h"

// The GL programs of the shader kinds. Vertex inputs sit at fixed locations, shared with the
// renderer's vertex arrays:
//   0 position (vec3), 1 normal (vec3), 2 colour (vec4), 3 uv (vec2)
//   4-7 per-instance model matrix (mat4), 8-11 per-instance colours c0..c3
// c0..c2 are "_TopColor", "_FrontColor", "_LeftColor" for Block, c0 is "_Color" for the others;
// c3 is "_FogColor" for all.
namespace ShaderLibrary {
inline constexpr uint32_t kPosition = 0, kNormal = 1, kColor = 2, kUV = 3, kModel = 4, kInstanceColor = 8;
inline constexpr int kInstanceColors = 4;
inline constexpr int kShaderCount = 5;

struct Program {
    uint32_t id = 0;
    int viewProj = -1, fog = -1, lightDir = -1, viewDir = -1, ambient = -1, texture = -1;
};

// Builds every program in the current context; false (with a log line naming the shader and the
// compiler's message) when one fails.
bool Build(Program (&programs)[kShaderCount], std::string* error);
void Destroy(Program (&programs)[kShaderCount]);
} // namespace ShaderLibrary
