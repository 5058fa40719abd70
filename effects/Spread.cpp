/*
 * Runs a delay and then a scale and opacity animation on a single timer, with starting telling
 * which phase t measures. Begin puts the element in its first state and Update advances it.
 */
#include "effects/Spread.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"

void Spread::Start() {
    Begin();
}

void Spread::Reset() {
    enableAnimating = true;
    Begin();
}

void Spread::Begin() {
    // Reset raises the flag first, since Begin does nothing while it is off.
    if (!enableAnimating) return;
    t = 0.0f;
    starting = false;
    image = gameObject().GetComponent<Graphic>();
    if (image) image->SetAlpha(fromOpacity);
    fromScaleVector = Vec3::one * fromScale;
    toScaleVector = Vec3::one * toScale;
    transform().SetLocalScale(fromScaleVector);
}

void Spread::Update() {
    if (!enableAnimating) return;
    const float dt = Time::deltaTime();
    if (!starting) {
        t += dt;
        if (t >= delayStart) {
            // Time beyond the delay is dropped, and the animation takes its first step in this
            // same frame.
            t = 0.0f;
            starting = true;
        }
    }
    if (starting && t < Duration) {
        t += dt;
        const float f = Duration > 0.0f ? Clamp01(t / Duration) : 1.0f;
        transform().SetLocalScale(LerpClamped(fromScaleVector, toScaleVector, f));
        if (image) image->SetAlpha(Lerp(fromOpacity, toOpacity, f));
        // Without repeating, t stays at or past Duration, which ends the motion and makes IsDone
        // true.
        if (t >= Duration && repeating) {
            t = 0.0f;
            std::swap(fromScaleVector, toScaleVector);
            std::swap(fromOpacity, toOpacity);
        }
    }
}
