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
    if (!enableAnimating) return;
    t = 0.0f;
    starting = false;
    image = gameObject().GetComponent<Graphic>();
    if (image) image->SetAlpha(fromOpacity);
    frSc = Vec3::one * fromScale;
    toSc = Vec3::one * toScale;
    transform().SetLocalScale(frSc);
}

void Spread::Update() {
    if (!enableAnimating) return;
    const float dt = Time::deltaTime();
    if (!starting) {
        t += dt;
        if (t >= delayStart) {
            t = 0.0f;
            starting = true;
        }
    }
    if (starting && t < Duration) {
        t += dt;
        const float f = Duration > 0.0f ? Clamp01(t / Duration) : 1.0f;
        transform().SetLocalScale(LerpClamped(frSc, toSc, f));
        if (image) image->SetAlpha(Lerp(fromOpacity, toOpacity, f));
        if (t >= Duration && repeating) {
            t = 0.0f;
            std::swap(frSc, toSc);
            std::swap(fromOpacity, toOpacity);
        }
    }
}
