#include "gameplay/PickupEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

Sequence PickupEffect::Play() {
    MeshRenderer* r = gameObject().GetComponentInChildren<MeshRenderer>();
    Material* mat = r ? r->material().get() : nullptr;
    const Color base = mat ? mat->color() : Color(1.0f);
    const Vector3 startScale = transform().localScale();
    for (float t = 0.0f; t < duration; t += Time::deltaTime()) {
        const float f = t / duration;
        transform().SetLocalScale(startScale * (1.0f + (endScale - 1.0f) * f));
        if (mat) mat->SetColor({base.r, base.g, base.b, base.a * (1.0f - f)});
        co_await NextFrame{};
    }
    GameObject::Destroy(gameObject());
}
