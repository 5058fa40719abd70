#include "gameplay/GemCollector.h"

#include "economy/GemPrefsCounter.h"
#include "gameplay/PickupEffect.h"
#include "platform/engine/GameObject.h"
#include "screens/MainAudio.h"

void GemCollector::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Gem")) return;
    other.SetActive(false);
    if (GemPrefsCounter* wallet = GemPrefsCounter::Instance) wallet->AddGems(1);
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundGem);
    ShowPickup(other.transform().position(), other.transform().rotation());
}

void GemCollector::ShowPickup(const Vector3& position, const Quaternion& rotation) {
    if (!boomTemplate) return;
    if (idleEffects_.empty()) {
        GameObject& fx = Instantiate(boomTemplate, position, rotation);
        if (auto* p = fx.GetComponent<PickupEffect>()) p->pool = &idleEffects_;
        return;
    }
    GameObject& fx = *idleEffects_.back();
    idleEffects_.pop_back();
    fx.transform().SetPosition(position);
    fx.transform().SetRotation(rotation);
    fx.SetActive(true);
}
