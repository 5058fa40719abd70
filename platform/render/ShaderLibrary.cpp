/*
 * Builds one GL program per shader kind from a single vertex and a single fragment source, which
 * differ between kinds only by a define inserted before compiling. Build goes through the kinds in
 * index order, compiling, linking and then looking up uniform locations. It is all or nothing: any
 * failure destroys the programs made so far. Build and Destroy both need the same GL context to be
 * current.
 */
#include "platform/render/ShaderLibrary.h"

#include <vector>

#include "platform/render/Gl.h"

namespace ShaderLibrary {
namespace {
// Shared by every kind: world position, fog inputs and the per-instance colours.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iC0;
layout(location = 9) in vec4 iC1;
layout(location = 10) in vec4 iC2;
layout(location = 11) in vec4 iFog;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vNormal;
out vec2 vUV;
out float vWorldY;
flat out vec4 vFog;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vWorldY = world.y;
    vFog = iFog;
    vUV = aUV;
#if defined(BLOCK)
    // The face's colour by its dominant object-space axis.
    vec3 n = abs(aNormal);
    vColor = (n.y >= n.x && n.y >= n.z) ? iC0 : ((n.z >= n.x) ? iC1 : iC2);
#elif defined(VERTEX_COLOR) || defined(TEXTURED)
    vColor = aColor * iC0;
#else
    vColor = iC0;
#endif
    vNormal = mat3(iModel) * aNormal;
}
)";

// The fog share grows linearly as the pixel sinks: with uFog = (0, -6), height -3 gives 3 / 6 =
// 0.5, and -6 or lower gives 1. The fog colour's alpha scales that share, so alpha 0 turns fog
// off. The 0.001 floor avoids dividing by zero when both heights are equal. Fog is mixed in after
// lighting and leaves the pixel's alpha alone.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vNormal;
in vec2 vUV;
in float vWorldY;
flat in vec4 vFog;
uniform vec2 uFog;        // full colour at and above x, full fog at and below y
uniform vec3 uLightDir;   // towards the light
uniform vec3 uViewDir;    // towards the viewer
uniform float uAmbient;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#if defined(TEXTURED)
    // Pictures are stored top row first; uv (0, 0) is the picture's bottom left.
    c *= texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
#endif
#if defined(LIT)
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDir), 0.0);
    float specular = pow(max(dot(n, normalize(uLightDir + uViewDir)), 0.0), 32.0);
    c.rgb = c.rgb * (uAmbient + (1.0 - uAmbient) * diffuse) + vec3(0.22 * specular);
#endif
    float f = clamp((uFog.x - vWorldY) / max(uFog.x - uFog.y, 0.001), 0.0, 1.0) * vFog.a;
    fragColor = vec4(mix(c.rgb, vFog.rgb, f), c.a);
}
)";

// The array index is cast straight to ShaderKind, so the enumerator values must match the indices
// 0 to 4. Neither source tests UNLIT: that kind takes the plain branches.
const char* Define(int kind) {
    switch (static_cast<ShaderKind>(kind)) {
    case ShaderKind::Block:
        return "#define BLOCK\n";
    case ShaderKind::Unlit:
        return "#define UNLIT\n";
    case ShaderKind::VertexColor:
        return "#define VERTEX_COLOR\n";
    case ShaderKind::Textured:
        return "#define TEXTURED\n";
    case ShaderKind::Lit:
        return "#define LIT\n";
    }
    return "";
}

GLuint Compile(GLenum type, const char* source, const char* define, std::string* error) {
    // The define goes after the #version line.
    std::string s(source);
    // GLSL ES needs #version on the very first line, so the define can only follow it.
    const size_t eol = s.find('\n') + 1;
    s.insert(eol, define);
    const char* text = s.c_str();
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so that an empty log still reads as a terminated string.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(sh, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string(define) + log.data();
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}
} // namespace

// Entries should be empty on entry, as their ids are overwritten without being deleted.
bool Build(Program (&programs)[kShaderCount], std::string* error) {
    for (int k = 0; k < kShaderCount; ++k) {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, Define(k), error);
        // Skipped after a vertex failure, which keeps that stage's message in error.
        GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragment, Define(k), error) : 0;
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            Destroy(programs);
            return false;
        }
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        // Attached shaders are only marked for deletion here; GL frees them together with the
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            if (error) *error = std::string(Define(k)) + log;
            glDeleteProgram(p);
            Destroy(programs);
            return false;
        }
        Program& pr = programs[k];
        pr.id = p;
        // A uniform the kind does not use, such as uTex outside TEXTURED, gets location -1, which
        // glUniform calls silently ignore.
        pr.viewProj = glGetUniformLocation(p, "uViewProj");
        pr.fog = glGetUniformLocation(p, "uFog");
        pr.lightDir = glGetUniformLocation(p, "uLightDir");
        pr.viewDir = glGetUniformLocation(p, "uViewDir");
        pr.ambient = glGetUniformLocation(p, "uAmbient");
        pr.texture = glGetUniformLocation(p, "uTex");
    }
    return true;
}

// Resetting each entry to id 0 and locations -1 makes a second call harmless, and lets Build call
// this with the array half filled.
void Destroy(Program (&programs)[kShaderCount]) {
    for (Program& p : programs) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
}
} // namespace ShaderLibrary
