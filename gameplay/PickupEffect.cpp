/*
 * Plays the flash from the size and colour saved in Awake, then hands the object to its pool or,
 * with none, destroys it.
 */
#include "gameplay/PickupEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace {
Material* FlashMaterial(GameObject& o) {
    MeshRenderer* r = o.GetComponentInChildren<MeshRenderer>(true);
    return r ? r->material().get() : nullptr;
}
} // namespace

void PickupEffect::Awake() {
    // Play leaves the object enlarged and faded, so each run must start from saved values.
    baseScale_ = transform().localScale();
    if (Material* mat = FlashMaterial(gameObject())) baseColor_ = mat->color();
}

Sequence PickupEffect::Play() {
    Material* mat = FlashMaterial(gameObject());
    for (float t = 0.0f; t < duration; t += Time::deltaTime()) {
        // At half time the scale is 1.3 times the base and alpha is half; a duration of 0 skips
        // the loop and this division.
        const float f = t / duration;
        transform().SetLocalScale(baseScale_ * (1.0f + (endScale - 1.0f) * f));
        if (mat) mat->SetColor({baseColor_.x, baseColor_.y, baseColor_.z, baseColor_.w * (1.0f - f)});
        co_await NextFrame{};
    }
    if (!pool) {
        GameObject::Destroy(gameObject());
        co_return;
    }
    pool->push_back(&gameObject());
    gameObject().SetActive(false);
}
