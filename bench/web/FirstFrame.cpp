// The smallest SDL2 + OpenGL ES 3 browser program: opens a window the size of the page, presents
// one cleared frame and marks the time, as a baseline for the game's time to its first frame.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <emscripten.h>

namespace {
SDL_Window* window = nullptr;
int frames = 0;

void Frame() {
    glClearColor(0.2f, 0.45f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // clang-format off
    if (++frames == 1) EM_ASM({ if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame(); });
    // clang-format on
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}
} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("first frame", 0, 0, 540, 960,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
