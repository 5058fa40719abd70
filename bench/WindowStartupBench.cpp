// The windowed start-up as the game does it, in one process: the window (multisampling chosen by
// renderer), the audio device with its clips, the real game scene and UI, the first frame
// presented, then the way out (scene, audio, window closed). Beside it the bare minimum: an SDL
// window of the same kind, one shader, one frame. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <string>

#include "app/scenes/Scenes.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderHooks.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"

namespace {
// The steady clock has an arbitrary starting point, so only differences between two readings mean
// anything. It does not jump when the system time is changed.
double Millis() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BM_WindowedGameToFirstFrameAndOut(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    // Sums in milliseconds over all iterations, turned into averages after the loop.
    double open = 0, exit = 0;
    for (auto _ : state) {
        const double start = Millis();
        ResetProcessState();
        Prefs::OpenInMemory();
        WindowOptions o;
        o.restoreSaved = false;
        // An empty string means the window opened. SkipWithError does not leave the function by
        // itself, hence the return.
        const std::string error = Window::Open(o);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Set before Open, so that the device opens with this choice already in force.
        AudioDevice::SetDecodingDeferred(true);
        AudioDevice::Open();
        tween::Install();
        UiEvents::Install();
        UiRenderer::Install();
        RegisterScenes();
        World::Get().LoadSceneNow("Game");
        // A single fixed step. The total equals the step because this is the first frame of a
        // freshly reset process state.
        Time::Advance(1.0 / 60.0, 1.0 / 60.0);
        Input::BeginFrame();
        Window::PumpEvents();
        World::Get().Frame();
        Window::Present();
        // Waits until the GL commands have completed. Without it the reading below could be taken
        // while the frame's work was still queued.
        glFinish();
        const double shown = Millis();
        World::Get().Clear();
        // GL objects can only be deleted while their context exists, so this has to come before
        // the window closes.
        UiRenderer::ReleaseGL();
        AudioDevice::Close();
        Window::Close();
        Prefs::Close();
        // Splits the iteration at the moment the frame was shown: with start 100, shown 350 and
        // the end at 380, open gains 250 and exit gains 30.
        open += shown - start;
        exit += Millis() - shown;
    }
    // Emptied by hand so that a later benchmark in this process cannot call into UI drawing whose
    // GL objects and window are gone.
    RenderHooks::drawUi = nullptr;
    RenderHooks::prepareUi = nullptr;
    RenderHooks::changedArea = nullptr;
    ResetProcessState();
    state.counters["toFirstFrameMs"] = open / static_cast<double>(state.iterations());
    state.counters["exitMs"] = exit / static_cast<double>(state.iterations());
}
// A fixed count, as each iteration opens a real window and is slow. Real time is used because
// waiting for the display and the GPU hardly shows in CPU time.
BENCHMARK(BM_WindowedGameToFirstFrameAndOut)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_MinimalWindowToFirstFrameAndOut(benchmark::State& state) {
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        // Attributes outlive a window and are read when the next one is created. The reset drops
        // those left by an earlier benchmark, such as multisampling, and the new ones must be set
        // before SDL_CreateWindow.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_Window* window =
            SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // A failed window leaves the context null as well, so the one check below covers both
        // failures.
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        const GLuint program = glCreateProgram();
        const GLuint vs =
            Compile(GL_VERTEX_SHADER, "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n");
        const GLuint fs = Compile(
            GL_FRAGMENT_SHADER,
            "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n");
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // There is no draw call: the shaders are compiled, linked and made current, but what
        // reaches the screen is the clear alone.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        SDL_GL_SwapWindow(window);
        glFinish();
        // The program is still current, so this only marks it for deletion; it goes when the
        // context does.
        glDeleteProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        // Taken down in the reverse order of creation: the context before its window, then the
        // video subsystem, so that the next iteration pays for the full start again.
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_MinimalWindowToFirstFrameAndOut)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
