#include "app/scenes/LoadingDots.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"

void LoadingDots::Update() {
    const double t = Time::unscaledTime() / static_cast<double>(period);
    for (size_t i = 0; i < dots.size(); ++i) {
        // Each dot peaks a third of a period after the one before it.
        const double phase = t - static_cast<double>(i) / static_cast<double>(dots.size());
        const double wave = 0.5 + 0.5 * std::cos(2.0 * 3.14159265358979 * (phase - std::floor(phase)));
        dots[i]->SetAlpha(static_cast<float>(0.35 + 0.65 * wave * wave));
    }
}
