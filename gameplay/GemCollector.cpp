#include "gameplay/GemCollector.h"

#include "economy/GemPrefsCounter.h"
#include "platform/engine/GameObject.h"
#include "screens/MainAudio.h"

void GemCollector::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Gem")) return;
    other.SetActive(false);
    if (GemPrefsCounter* wallet = GemPrefsCounter::Instance) wallet->AddGems(1);
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundGem);
    if (boomTemplate) Instantiate(boomTemplate, other.transform().position(), other.transform().rotation());
}
