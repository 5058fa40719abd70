// Drawing a frame of 300 boxes at 540 x 960 under the display at hand (llvmpipe under xvfb-run):
// the engine's frame (World::Frame with its render phase, then Present) beside a bare baseline
// that draws the same boxes with raw GL in one instanced call, in the same window. Also the time
// from opening the window to the first presented frame. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {
constexpr int kBoxes = 300;

// Reuses the open window when its sample count matches, so consecutive runs skip the opening cost;
// otherwise it opens one with the wanted count. On failure the benchmark is already marked as
// skipped, and the caller must return without drawing.
bool EnsureWindow(benchmark::State& state, int samples) {
    static int openSamples = -1;
    if (Window::IsOpen() && openSamples == samples) return true;
    WindowOptions o;
    o.restoreSaved = false;
    // Waiting for the display's refresh would cap the frame rate and hide the real cost. The boxes
    // never move, so drawOnlyChanges is off as well.
    o.vsync = false;
    o.drawOnlyChanges = false;
    o.msaaSamples = samples;
    const std::string error = Window::Open(o);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    openSamples = samples;
    return true;
}

// One box as both benchmarks draw it, so that the engine and the baseline get the same picture.
// Each pair of opposite sides shares a colour.
struct BoxPlacement {
    Vector3 pos, scale;
    Color top, front, left;
};

// A road-like field of boxes filling the view: long pieces, blocks and connectors.
std::vector<BoxPlacement> Placements() {
    std::vector<BoxPlacement> out;
    // Everything follows from the index, with no random numbers, so each run and both benchmarks
    // get identical boxes.
    for (int i = 0; i < kBoxes; ++i) {
        const float fi = static_cast<float>(i);
        const float t = fi / kBoxes;
        BoxPlacement p;
        // x swings between -9 and 9, y stays from -1 to below 2, and z climbs evenly from -10 to
        // just under 30. Box 150 has t = 0.5 and lands at about (-8.7, 0.5, 10).
        p.pos = {std::sin(fi * 0.7f) * 9.0f, std::fmod(fi * 0.37f, 3.0f) - 1.0f, t * 40.0f - 10.0f};
        p.scale = i % 3 == 0 ? Vector3(1.5f, 4.0f, 6.0f)
                             : (i % 3 == 1 ? Vector3(6.0f, 4.0f, 1.5f) : Vector3(0.6f, 0.8f, 1.5f));
        // Multiples of 0.618 taken modulo 1 spread evenly, so neighbouring boxes differ clearly in
        // colour: box 1 gets h = 0.618 and a top of about (0.85, 0.71, 0.8).
        const float h = std::fmod(fi * 0.618f, 1.0f);
        p.top = {0.6f + 0.4f * h, 0.9f - 0.3f * h, 0.8f, 1};
        p.front = p.top * 0.8f;
        p.left = p.top * 0.65f;
        // The darkening above scaled alpha too; this makes the sides opaque again.
        p.front.w = p.left.w = 1.0f;
        out.push_back(p);
    }
    return out;
}

// Creates the scene's camera and also returns its combined matrix, which the raw baseline gives to
// its own shader. That way both benchmarks look at the boxes from the same place.
void ViewMatrices(Matrix4& viewProj) {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
    // Steps back 60 units from (0, 2, 10), the middle of the field's depth. The projection is
    // orthographic, so the distance does not change the size of the boxes; it only keeps them
    // between the near and far planes.
    camObj.transform().SetPosition(Vector3(0, 2, 10) - camObj.transform().forward() * 60.0f);
    Camera& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 12.0f;
    cam.nearClip = 1.0f;
    cam.farClip = 200.0f;
    cam.backgroundColor = {0.95f, 0.67f, 0.63f, 1};
    // Projection times view, in that order, because the shader multiplies column vectors from the
    // right.
    viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
}

// The game's way: every box its own material copy, as blocks have.
void BuildScene(Matrix4& viewProj) {
    ResetProcessState();
    ViewMatrices(viewProj);
    auto shared = std::make_shared<Material>(ShaderKind::Block);
    // The fog colour is set before any renderer takes its copy, so all the copies start with it.
    shared->SetColor("_FogColor", {0.95f, 0.67f, 0.63f, 1});
    for (const BoxPlacement& p : Placements()) {
        GameObject& o = GameObject::Create("box");
        o.transform().SetPosition(p.pos);
        o.transform().SetLocalScale(p.scale);
        o.AddComponent<MeshFilter>(Meshes::Box());
        auto& r = o.AddComponent<MeshRenderer>(shared);
        r.material()->SetColor("_TopColor", p.top);
        r.material()->SetColor("_FrontColor", p.front);
        r.material()->SetColor("_LeftColor", p.left);
    }
}

double frameClock = 0.0;
void EngineFrame() {
    frameClock += 1.0 / 60.0;
    Time::Advance(1.0 / 60.0, frameClock);
    Input::BeginFrame();
    Window::PumpEvents();
    World::Get().Frame();
    Window::Present();
    // Waits until the drawing is really done. Without it the loop would time only the handing over
    // of commands, and the work would pile up in later frames.
    glFinish();
}

void BM_RenderFrame300Boxes(benchmark::State& state) {
    if (!EnsureWindow(state, static_cast<int>(state.range(0)))) return;
    Matrix4 viewProj;
    BuildScene(viewProj);
    for (int i = 0; i < 5; ++i)
        EngineFrame(); // uploads and first-use costs out of the way
    RunFramesCountingAllocations(state, EngineFrame);
    // kIsRate divides the iteration count by the elapsed time, which gives frames per second.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Describes the last frame drawn, so it is read before the reset below.
    state.counters["drawCalls"] = Renderer::lastFrame().drawCalls;
    state.counters["instances"] = Renderer::lastFrame().instances;
    ResetProcessState();
}
// Runs once without multisampling and once with 4 samples. Real time is used because work done on
// other threads, or waited for in glFinish, is missing from this thread's CPU time.
BENCHMARK(BM_RenderFrame300Boxes)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The bare minimum: one program, one vertex array, instance data refreshed every frame, one call.
constexpr const char* kRawVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iTop;
layout(location = 9) in vec4 iFront;
layout(location = 10) in vec4 iLeft;
layout(location = 11) in vec4 iFog;
uniform mat4 uViewProj;
out vec4 vColor;
out float vY;
flat out vec4 vFog;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
    vec3 n = abs(aNormal);
    vColor = (n.y >= n.x && n.y >= n.z) ? iTop : ((n.z >= n.x) ? iFront : iLeft);
    vY = w.y;
    vFog = iFog;
}
)";
// Fog grows with depth below y = 0 and is complete at y = -6: a point at -3 is mixed half way when
// the fog's alpha is 1. Alpha itself is left out of the mix.
constexpr const char* kRawFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in float vY;
flat in vec4 vFog;
out vec4 o;
void main() {
    float f = clamp(-vY / 6.0, 0.0, 1.0) * vFog.a;
    o = vec4(mix(vColor.rgb, vFog.rgb, f), vColor.a);
}
)";

// The returned shader belongs to the caller, who deletes it.
GLuint CompileRaw(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

void BM_BaselineRawInstanced300Boxes(benchmark::State& state) {
    if (!EnsureWindow(state, static_cast<int>(state.range(0)))) return;
    Matrix4 viewProj;
    ResetProcessState();
    ViewMatrices(viewProj);
    // The baseline draws for itself, so the engine's render phase is taken out here and put back
    // at the end.
    World::Get().renderPhase = nullptr;

    GLuint program = glCreateProgram();
    GLuint vs = CompileRaw(GL_VERTEX_SHADER, kRawVertex), fs = CompileRaw(GL_FRAGMENT_SHADER, kRawFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    const GLint uViewProj = glGetUniformLocation(program, "uViewProj");

    const Mesh box = Mesh::CreateBox();
    std::vector<float> verts;
    for (int i = 0; i < box.vertexCount(); ++i) {
        const Vector3 p = box.vertices()[static_cast<size_t>(i)], n = box.normals()[static_cast<size_t>(i)];
        // Position and normal are interleaved, six floats or 24 bytes a vertex; the stride and the
        // offset 12 in the attribute setup depend on this.
        verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    std::vector<uint32_t> idx(box.triangles().begin(), box.triangles().end());
    // Sent to the GPU as it lies in memory: a 64-byte matrix, then four 16-byte colours in the
    // order top, front, left, fog. The attribute loop below relies on this order.
    struct Inst {
        Matrix4 m;
        Color c[4];
    };
    std::vector<Inst> inst;
    // Scaling is applied before the translation, so a box grows around its own origin and its
    // position is not scaled along.
    for (const BoxPlacement& p : Placements())
        inst.push_back({glm::scale(glm::translate(Matrix4(1.0f), p.pos), p.scale),
                        {p.top, p.front, p.left, {0.95f, 0.67f, 0.63f, 1}}});

    GLuint vao, vbo, ibo, ivbo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glGenBuffers(1, &ivbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * 4), verts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    // The vertex array remembers the index buffer bound while it is active, so this must follow
    // glBindVertexArray; drawing then needs no further index binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, ivbo);
    // A mat4 attribute fills four locations, so the matrix takes 4 to 7 and the colours 8 to 11.
    // For a = 5 that is location 9 at byte 80, the front colour. Each pointer refers to the array
    // buffer bound at that moment, hence the bind just above.
    for (GLuint a = 0; a < 8; ++a) {
        glEnableVertexAttribArray(4 + a);
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Inst),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(a * 16)));
        // Moves these attributes on once per box instead of once per vertex.
        glVertexAttribDivisor(4 + a, 1);
    }

    auto frame = [&] {
        Input::BeginFrame();
        Window::PumpEvents();
        glViewport(0, 0, Window::drawableWidth(), Window::drawableHeight());
        glEnable(GL_DEPTH_TEST);
        // The depth mask also governs clearing, so it has to be on before glClear or the old depth
        // values would stay.
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // With culling on, the front winding has to agree with the mesh, or the near sides would
        // vanish and the inner ones show.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glClearColor(0.95f, 0.67f, 0.63f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, ivbo);
        // Uploaded again every frame although nothing changes, so the baseline pays for moving its
        // 300 x 128 = 38,400 bytes as a game with moving boxes would.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inst.size() * sizeof(Inst)), inst.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(inst.size()));
        Window::Present();
        glFinish();
    };
    // Warms up with the same five frames as the engine benchmark, to keep the two comparable.
    for (int i = 0; i < 5; ++i)
        frame();
    RunFramesCountingAllocations(state, frame);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = 1;

    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    GLuint buffers[] = {vbo, ibo, ivbo};
    glDeleteBuffers(3, buffers);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glDeleteProgram(program);
    // Needed by engine benchmarks that run later in this process; without it their frames would
    // draw no boxes.
    World::Get().renderPhase = &Window::RenderFrame;
    ResetProcessState();
}
BENCHMARK(BM_BaselineRawInstanced300Boxes)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening the window, making the GL objects and presenting the first frame of the 300 boxes.
void BM_StartupToFirstPresentedFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Closing the previous window is not part of a start, so it is kept out of the timing.
        state.PauseTiming();
        Window::Close();
        state.ResumeTiming();
        const double start = Window::Now();
        WindowOptions o;
        o.restoreSaved = false;
        o.vsync = false;
        const std::string error = Window::Open(o);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        Matrix4 viewProj;
        BuildScene(viewProj);
        EngineFrame();
        // Overwritten in each iteration, so the counter shows the last start, while the
        // benchmark's own time averages all five.
        state.counters["ms"] = (Window::Now() - start) * 1000.0;
    }
    // Leaves no window behind, so a later EnsureWindow opens one with its own options even if the
    // sample count it remembers matches.
    Window::Close();
    ResetProcessState();
}
BENCHMARK(BM_StartupToFirstPresentedFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
