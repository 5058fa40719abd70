#pragma once
#include <functional>

// Drawing passes that other layers add to the window's frame, after the 3D scene.
struct RenderHooks {
    // The UI, drawn over the scene into the current GL context; arguments are the drawable size.
    static inline std::function<void(int width, int height)> drawUi;
};
