#include "gameplay/GemCollector.h"

#include "gameplay/PickupEffect.h"
#include "gameplay/WorldEvents.h"
#include "platform/engine/GameObject.h"
#include "sound/GameAudio.h"

void GemCollector::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Gem")) return;
    other.SetActive(false);
    WorldEvents::gemCollected();
    if (GameAudio* audio = GameAudio::Current()) audio->PlaySound(SoundId::SoundGem);
    ShowPickup(other.transform().position(), other.transform().rotation());
}

void GemCollector::ShowPickup(const Vector3& position, const Quaternion& rotation) {
    if (!pickupTemplate) return;
    if (idleEffects_.empty()) {
        GameObject& fx = Instantiate(pickupTemplate, position, rotation);
        if (auto* p = fx.GetComponent<PickupEffect>()) p->pool = &idleEffects_;
        return;
    }
    GameObject& fx = *idleEffects_.back();
    idleEffects_.pop_back();
    fx.transform().SetPosition(position);
    fx.transform().SetRotation(rotation);
    // Switched on last, because OnEnable starts the flash.
    fx.SetActive(true);
}
