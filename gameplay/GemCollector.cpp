/*
 * Turns a touched gem into a wallet entry, a sound and a flash; wallet and audio may each be
 * absent. Flash objects circulate between ShowPickup, which takes them from idleEffects_, and
 * PickupEffect, which puts them back.
 */
#include "gameplay/GemCollector.h"

#include "economy/GemWallet.h"
#include "gameplay/PickupEffect.h"
#include "platform/engine/GameObject.h"
#include "sound/GameAudio.h"

void GemCollector::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Gem")) return;
    // Only hidden, since RoadGenerator shows a piece's gem again when the piece is reused.
    other.SetActive(false);
    if (GemWallet* wallet = GemWallet::Instance) wallet->AddGems(1);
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
