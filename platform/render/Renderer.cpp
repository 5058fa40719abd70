#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameFingerprint.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuResources.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/ShaderLibrary.h"

namespace {
namespace SL = ShaderLibrary;

// Per-instance attributes as the GPU reads them: the model matrix in bytes 0 to 63, then four
// colours of 16 bytes each. Colours travel here rather than in uniforms, so objects with different
// materials can share a draw call.
struct Instance {
    Matrix4 model;
    Color c[SL::kInstanceColors];
};
static_assert(sizeof(Instance) == 128, "instance layout is 8 vec4s");

// One renderer as one camera draws it, so a renderer appears once for each active camera.
struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Texture2D* texture;
    Matrix4 model;
    float depth; // distance in front of the camera, for transparent ones
    ShaderKind shader;
    bool transparent;
    bool mirrored;
};

// One camera's share of the frame's draw items.
struct Pass {
    Camera* camera;
    // The range [first, first + count) in State::items and, at the same indices, in
    // State::instances.
    size_t first, count;
};

// What a draw item was when drawn, kept to the next frame: compared by value, never followed
// (its mesh or texture may be gone by then; versions are never reused).
struct DrawnItem {
    const Mesh* mesh;
    const Texture2D* texture;
    uint64_t meshVersion, textureVersion;
    int queue;
    ShaderKind shader;
    bool transparent, mirrored;
    bool operator==(const DrawnItem&) const = default;
};

// What a camera's pass was when drawn.
struct DrawnPass {
    const Camera* camera;
    Matrix4 viewProj;
    Vector3 forward;
    Color background;
    Camera::ClearFlags clearFlags;
    size_t count;
    bool operator==(const DrawnPass&) const = default;
};

// The settings every shader shares.
struct DrawnGlobals {
    float fogTop, fogBottom, ambient;
    Vector3 light;
    int width, height;
    bool operator==(const DrawnGlobals&) const = default;
};

struct State {
    uint64_t context = 0;
    bool ready = false;
    bool failed = false;
    SL::Program programs[SL::kShaderCount];
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0; // bytes
    GLuint whiteTexture = 0;
    std::vector<DrawItem> items;
    std::vector<Instance> instances;
    std::vector<Camera*> cameras;
    std::vector<Pass> passes;
    int width = 0, height = 0;
    bool prepared = false;
    std::vector<float> scratch;
    std::vector<uint32_t> indexScratch;
    // The last frame drawn, and the area where this one differs from it.
    std::vector<DrawnItem> drawnItems, frameItems;
    std::vector<DrawnPass> drawnPasses, framePasses;
    std::vector<Instance> drawnInstances;
    DrawnGlobals drawnGlobals{}, frameGlobals{};
    bool haveDrawn = false;
    bool changedKnown = false;
    DirtyRects changed;
};

State& S() {
    static State s;
    return s;
}

const Material& DefaultMaterial() {
    static const Material m(ShaderKind::Unlit, "Default");
    return m;
}

constexpr GLsizei kVertexStride = 12 * sizeof(float); // position 3, normal 3, colour 4, uv 2

bool InitContext(State& s) {
    // Recorded before the build can fail: Submit then finds the context known but not ready, and
    // does not rebuild until the generation changes.
    s.context = GpuResources::CurrentContext();
    s.ready = false;
    s.instanceCapacity = 0;
    // Names of an earlier context are meaningless here.
    for (auto& p : s.programs)
        p = SL::Program{};
    s.instanceVbo = 0;
    s.whiteTexture = 0;
    std::string error;
    if (!SL::Build(s.programs, &error)) {
        if (!s.failed) Log::Error("Renderer: a shader did not build: " + error);
        s.failed = true;
        return false;
    }
    glGenBuffers(1, &s.instanceVbo);
    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    // One white texel stands in for a missing texture: multiplying by white leaves the other
    // colours as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    s.ready = true;
    return true;
}

// Uploads the mesh when this context has not seen this version of it. False for a mesh that
// cannot be drawn (no triangles or bad indices).
bool EnsureMesh(State& s, const Mesh& m) {
    Mesh::Gpu& g = m.gpu();
    const uint64_t ctx = GpuResources::CurrentContext();
    if (g.context != ctx) {
        // Names from an older context are dropped without a delete; their objects went with that
        // context.
        g = Mesh::Gpu{};
        g.context = ctx;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        // The vertex array records the attribute layout, the source buffers and the index buffer,
        // so this setup runs once per mesh and context.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(SL::kPosition);
        glVertexAttribPointer(SL::kPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(SL::kNormal);
        glVertexAttribPointer(SL::kNormal, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(SL::kColor);
        glVertexAttribPointer(SL::kColor, 4, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(SL::kUV);
        glVertexAttribPointer(SL::kUV, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<void*>(10 * sizeof(float)));
        // An attribute pointer captures the array buffer bound at that moment, so the instance
        // buffer must replace the mesh's own before the loop.
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
        for (GLuint i = 0; i < 8; ++i) {
            glEnableVertexAttribArray(SL::kModel + i);
            // The matrix columns sit at bytes 0, 16, 32 and 48, the colours at 64, 80, 96 and 112.
            // The divisor below steps them once per instance instead of once per vertex.
            glVertexAttribPointer(SL::kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
            glVertexAttribDivisor(SL::kModel + i, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    if (g.version != m.version()) {
        // Recorded before the check, so a bad mesh is examined once per version: later calls skip
        // this block and return false because indexCount is still 0.
        g.version = m.version();
        g.indexCount = 0;
        if (!m.IsValid() || m.triangles().empty()) return false;
        const auto& v = m.vertices();
        const auto& c = m.colors();
        const auto& n = m.normals();
        const auto& uv = m.uv();
        s.scratch.resize(v.size() * 12);
        float* out = s.scratch.data();
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector3 nn = n.empty() ? Vector3(0.0f) : n[i];
            const Color cc = c.empty() ? Color(1.0f) : c[i];
            const Vector2 tt = uv.empty() ? Vector2(0.0f) : uv[i];
            // The order matches the attribute offsets set above. At 48 bytes a vertex, a box's 24
            // vertices take 1152 bytes.
            const float row[12] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z,
                                   cc.x,   cc.y,   cc.z,   cc.w, tt.x, tt.y};
            std::copy(row, row + 12, out + i * 12);
        }
        s.indexScratch.assign(m.triangles().begin(), m.triangles().end());
        // Binding the vertex array also restores its index buffer, which the second glBufferData
        // fills; the array buffer is not part of that and needs its own bind.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.scratch.size() * sizeof(float)),
                     s.scratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(s.indexScratch.size() * sizeof(uint32_t)), s.indexScratch.data(),
                     GL_STATIC_DRAW);
        g.indexCount = static_cast<int>(s.indexScratch.size());
    }
    return g.indexCount > 0;
}

// Leaves the texture bound to the active unit whether or not it uploads; DrawCamera relies on
// that.
void EnsureTexture(Texture2D& t) {
    const uint64_t ctx = GpuResources::CurrentContext();
    if (t.glContext != ctx || !t.glName) {
        t.glContext = ctx;
        t.glVersion = 0;
        glGenTextures(1, &t.glName);
    }
    glBindTexture(GL_TEXTURE_2D, t.glName);
    if (t.glVersion != t.version()) {
        t.glVersion = t.version();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().empty() ? nullptr : t.pixels().data());
        const GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
        // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void FillInstance(Instance& in, const DrawItem& d) {
    in.model = d.model;
    const Material& m = *d.material;
    if (d.shader == ShaderKind::Block) {
        in.c[0] = m.GetColor(ShaderProperty::TopColor);
        in.c[1] = m.GetColor(ShaderProperty::FrontColor);
        in.c[2] = m.GetColor(ShaderProperty::LeftColor);
    } else {
        in.c[0] = m.GetColor(ShaderProperty::Color);
        // The records are reused from frame to frame; slots left unwritten would let old colours
        // change the hash Prepare returns.
        in.c[1] = in.c[2] = Color(0.0f);
    }
    in.c[3] = m.GetColor(ShaderProperty::FogColor);
}

// Materials are not compared, because the colours that differ between them travel per instance.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.shader == b.shader && a.texture == b.texture && a.mirrored == b.mirrored &&
           a.transparent == b.transparent;
}

// Opaque items come first, ordered by queue and then by the fields SameBatch compares, which puts
// items of one batch side by side. Transparent ones go by queue and then farthest first, depth 5
// before depth 2, even where that splits a batch.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        return a.depth > b.depth;
    }
    if (a.material->renderQueue != b.material->renderQueue)
        return a.material->renderQueue < b.material->renderQueue;
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.mirrored < b.mirrored;
}

// Appends the camera's draw items to s.items, sorted in drawing order.
void Gather(State& s, const Camera& cam) {
    const size_t first = s.items.size();
    const Matrix4 view = cam.worldToCameraMatrix();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->enabled) continue;
        GameObject& go = r->gameObject();
        if (!go.activeInHierarchy()) continue;
        const MeshFilter* f = go.GetComponent<MeshFilter>();
        if (!f || !f->mesh) continue;
        const Material* mat = r->sharedMaterial() ? r->sharedMaterial().get() : &DefaultMaterial();
        DrawItem d;
        d.mesh = f->mesh.get();
        d.material = mat;
        d.shader = mat->shader;
        // Left null for other shaders, so a texture they do not draw with cannot split a batch.
        d.texture = d.shader == ShaderKind::Textured ? mat->mainTexture.get() : nullptr;
        d.model = go.transform().localToWorldMatrix();
        // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) gives -1.
        // That reverses the winding on screen, so DrawCamera must swap the front face.
        d.mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
        d.transparent = mat->transparent();
        // View space looks along -z, so the object's origin at z = -5 is 5 in front. Opaque items
        // are not sorted by depth and keep 0.
        d.depth = d.transparent ? -(view * d.model[3]).z : 0.0f;
        s.items.push_back(d);
    }
    std::sort(s.items.begin() + static_cast<std::ptrdiff_t>(first), s.items.end(), DrawsBefore);
}

void FillInstances(State& s) {
    s.instances.resize(s.items.size());
    for (size_t i = 0; i < s.items.size(); ++i)
        FillInstance(s.instances[i], s.items[i]);
}

void UploadInstances(State& s) {
    const size_t bytes = s.instances.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    if (bytes > s.instanceCapacity) {
        // Doubling leaves room to grow, with a floor of 64 records or 8192 bytes: 10 instances fit
        // in that, while 65 need 8320 bytes and raise the capacity to 16640.
        s.instanceCapacity = std::max<size_t>(bytes * 2, 64 * sizeof(Instance));
    }
    // Orphaning the store lets the driver keep drawing from the previous frame's data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.instances.data());
}

void SetSceneState() {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed and front faces run clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
}

// What RenderHooks documents for the UI pass.
void SetOverlayState(int width, int height) {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void DrawCamera(State& s, const Pass& pass, RenderStats& stats) {
    const Camera& cam = *pass.camera;
    GLbitfield clear = 0;
    if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color& bg = cam.backgroundColor;
        glClearColor(bg.x, bg.y, bg.z, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else if (cam.clearFlags == Camera::ClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    if (pass.count == 0) return;

    const Matrix4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Vector3 light = glm::normalize(Renderer::lightDirection);
    const Vector3 toViewer = -cam.transform().forward();
    bool uniformsSet[SL::kShaderCount] = {};
    GLuint program = 0;
    bool blending = false, mirrored = false;

    const size_t n = pass.first + pass.count;
    for (size_t i = pass.first; i < n;) {
        size_t j = i + 1;
        while (j < n && SameBatch(s.items[i], s.items[j]))
            ++j;
        const DrawItem& d = s.items[i];
        const size_t count = j - i;
        const size_t first = i;
        i = j;
        if (!EnsureMesh(s, *d.mesh)) continue;

        const int k = static_cast<int>(d.shader);
        const SL::Program& p = s.programs[k];
        if (p.id != program) {
            program = p.id;
            glUseProgram(program);
        }
        if (!uniformsSet[k]) {
            uniformsSet[k] = true;
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
            glUniform2f(p.fog, Renderer::fogTop, Renderer::fogBottom);
            if (p.lightDir >= 0) glUniform3f(p.lightDir, light.x, light.y, light.z);
            if (p.viewDir >= 0) glUniform3f(p.viewDir, toViewer.x, toViewer.y, toViewer.z);
            if (p.ambient >= 0) glUniform1f(p.ambient, Renderer::ambient);
            if (p.texture >= 0) glUniform1i(p.texture, 0);
        }
        if (d.transparent != blending) {
            blending = d.transparent;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            glDepthMask(blending ? GL_FALSE : GL_TRUE);
        }
        if (d.mirrored != mirrored) {
            mirrored = d.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        if (d.shader == ShaderKind::Textured) {
            if (d.texture)
                EnsureTexture(*d.texture);
            else
                glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
        }

        const Mesh::Gpu& g = d.mesh->gpu();
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
        const uintptr_t base = first * sizeof(Instance);
        for (GLuint a = 0; a < 8; ++a)
            glVertexAttribPointer(SL::kModel + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + a * 16));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(count);
    }
    if (mirrored) glFrontFace(GL_CW);
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

DrawnItem Describe(const DrawItem& d) {
    return DrawnItem{d.mesh,
                     d.texture,
                     d.mesh->version(),
                     d.texture ? d.texture->version() : 0,
                     d.material->renderQueue,
                     d.shader,
                     d.transparent,
                     d.mirrored};
}

// Adds to areas the screen rectangle of a mesh's bounds placed by model, a pixel wider each way
// for rounding and smoothed edges; false when a corner falls behind the eye (no rectangle on the
// screen bounds it).
bool AddMeshArea(DirtyRects& areas, const Matrix4& viewProj, const Matrix4& model, const Mesh& mesh,
                 int width, int height) {
    const Matrix4 m = viewProj * model;
    const Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p = m * glm::vec4((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                                          (corner & 4) ? hi.z : lo.z, 1.0f);
        if (p.w <= 1e-6f) return false;
        const float x = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width);
        const float y = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height);
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
    areas.AddBox(box, width, height);
    return true;
}

// Where this frame differs from the last one drawn: with the same cameras and the same items in
// the same order, the old and new places of each item whose instance data changed; otherwise
// unknown (the whole frame may differ).
void FindChangedArea(State& s) {
    s.frameItems.clear();
    for (const DrawItem& d : s.items)
        s.frameItems.push_back(Describe(d));
    s.framePasses.clear();
    for (const Pass& p : s.passes) {
        const Camera& c = *p.camera;
        s.framePasses.push_back(DrawnPass{&c, c.projectionMatrix() * c.worldToCameraMatrix(),
                                          c.transform().forward(), c.backgroundColor, c.clearFlags, p.count});
    }
    s.frameGlobals = DrawnGlobals{Renderer::fogTop,  Renderer::fogBottom,
                                  Renderer::ambient, Renderer::lightDirection,
                                  s.width,           s.height};
    s.changed.Clear();
    s.changedKnown = s.haveDrawn && s.frameGlobals == s.drawnGlobals && s.framePasses == s.drawnPasses &&
                     s.frameItems == s.drawnItems;
    for (size_t p = 0; p < s.passes.size() && s.changedKnown; ++p) {
        const Pass& pass = s.passes[p];
        const Matrix4& viewProj = s.framePasses[p].viewProj;
        for (size_t i = pass.first; i < pass.first + pass.count && s.changedKnown; ++i) {
            const Instance& now = s.instances[i];
            const Instance& before = s.drawnInstances[i];
            // Bit for bit, as the fingerprint sees it (floats only, no padding).
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
            if (std::memcmp(&now, &before, sizeof(Instance)) == 0) continue;
            const Mesh& mesh = *s.items[i].mesh;
            s.changedKnown = AddMeshArea(s.changed, viewProj, now.model, mesh, s.width, s.height) &&
                             AddMeshArea(s.changed, viewProj, before.model, mesh, s.width, s.height);
        }
    }
}

// This frame becomes the one the next is compared with.
void KeepAsDrawn(State& s) {
    s.drawnItems.swap(s.frameItems);
    s.drawnPasses.swap(s.framePasses);
    s.drawnInstances.assign(s.instances.begin(), s.instances.end());
    s.drawnGlobals = s.frameGlobals;
    s.haveDrawn = true;
}
} // namespace

void Renderer::Render() {
    Render(Screen::width(), Screen::height());
}

void Renderer::Render(int width, int height) {
    Prepare(width, height);
    Submit();
}

uint64_t Renderer::Prepare(int width, int height) {
    State& s = S();
    s.prepared = true;
    s.width = width;
    s.height = height;
    s.items.clear();
    s.passes.clear();
    s.cameras.clear();
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) s.cameras.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer from the heap.
    for (size_t i = 1; i < s.cameras.size(); ++i)
        for (size_t j = i; j > 0 && s.cameras[j]->depth < s.cameras[j - 1]->depth; --j)
            std::swap(s.cameras[j], s.cameras[j - 1]);
    for (Camera* c : s.cameras) {
        const size_t first = s.items.size();
        Gather(s, *c);
        s.passes.push_back(Pass{c, first, s.items.size() - first});
    }
    FillInstances(s);

    FrameFingerprint sig;
    sig.Add(width);
    sig.Add(height);
    sig.Add(fogTop);
    sig.Add(fogBottom);
    sig.Add(lightDirection);
    sig.Add(ambient);
    for (const Pass& p : s.passes) {
        const Camera& c = *p.camera;
        sig.Add(c.clearFlags);
        sig.Add(c.backgroundColor);
        const Matrix4 viewProj = c.projectionMatrix() * c.worldToCameraMatrix();
        sig.Add(viewProj);
        sig.Add(c.transform().forward());
        sig.Add(p.count);
    }
    for (const DrawItem& d : s.items) {
        sig.Add(d.mesh);
        sig.Add(d.mesh->version());
        sig.Add(d.texture);
        sig.Add(d.texture ? d.texture->version() : 0);
        sig.Add(d.shader);
        sig.Add(d.transparent);
        sig.Add(d.mirrored);
        sig.Add(d.material->renderQueue);
    }
    if (!s.instances.empty()) sig.Bytes(s.instances.data(), s.instances.size() * sizeof(Instance));
    FindChangedArea(s);
    return sig.value;
}

bool Renderer::ChangedArea(DirtyRects& areas) {
    const State& s = S();
    if (!s.changedKnown) return false;
    areas.Add(s.changed);
    return true;
}

void Renderer::Submit() {
    State& s = S();
    stats_ = RenderStats{};
    if (!s.prepared) return;
    s.prepared = false;
    KeepAsDrawn(s);
    if (GpuResources::CurrentContext() == 0) return;
    if (s.context != GpuResources::CurrentContext() && !InitContext(s)) return;
    if (!s.ready) return;

    glViewport(0, 0, s.width, s.height);
    SetSceneState();
    if (!s.items.empty()) UploadInstances(s);
    for (int clip = 0; clip < RenderHooks::ClipPasses(); ++clip) {
        RenderHooks::ApplyClip(clip);
        if (s.passes.empty()) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (const Pass& p : s.passes)
            DrawCamera(s, p, stats_);
    }
    stats_.cameras = static_cast<int>(s.passes.size());
    SetOverlayState(s.width, s.height);
}

void Renderer::Skip() {
    State& s = S();
    stats_ = RenderStats{};
    if (!s.prepared) return;
    s.prepared = false;
    KeepAsDrawn(s);
}

// Must run while the context's generation is still current; after ContextDestroyed the names are
// forgotten without being deleted. Zeroing context makes the next Submit build everything anew.
void Renderer::ReleaseContext() {
    State& s = S();
    if (s.context != 0 && s.context == GpuResources::CurrentContext()) {
        SL::Destroy(s.programs);
        if (s.instanceVbo) glDeleteBuffers(1, &s.instanceVbo);
        if (s.whiteTexture) glDeleteTextures(1, &s.whiteTexture);
    }
    s.instanceVbo = 0;
    s.whiteTexture = 0;
    s.instanceCapacity = 0;
    s.context = 0;
    s.ready = false;
}
