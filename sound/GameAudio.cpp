#include "sound/GameAudio.h"

#include <array>
#include <bitset>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {

constexpr float kBackgroundVolume = 0.6f;

// Packaged file of every type, in SoundId order.
constexpr std::array<const char*, kSoundIdCount> kClipFiles = {
    "sounds/move.wav",  "sounds/rotate.wav", "sounds/score.wav", "sounds/click.wav",     "sounds/lose.wav",
    "sounds/music.wav", "sounds/stop.wav",   "sounds/down.wav",  "sounds/waterdrop.wav", "sounds/gem.wav",
};

// Types already reported as having no clip: one line per type, not one per call.
std::bitset<kSoundIdCount>& ReportedMissing() {
    static std::bitset<kSoundIdCount> reported;
    return reported;
}

} // namespace

// Must stay outside the unnamed namespace: the class befriends the global function of this name,
// and only that one may reach the private `current`.
void ResetGameAudio() {
    GameAudio::current = nullptr;
    ReportedMissing().reset();
}

namespace {
const bool registered = [] {
    RegisterProcessReset(&ResetGameAudio);
    return true;
}();
} // namespace

void GameAudio::Awake() {
    AddAudioSources();
}

void GameAudio::AddAudioSources() {
    sound.assign(clips.size(), nullptr);
    sourceById.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = clips[i].audioClip;
        sound[i] = &source;
        // An entry without a clip gets a source too, which keeps sound[i] matched to clips[i];
        // PlaySound checks for the clip.
        sourceById.emplace(clips[i].type, &source);
    }
    current = this;
}

void GameAudio::Start() {
    if (auto it = sourceById.find(SoundId::SoundBG); it != sourceById.end()) {
        it->second->loop = true;
        it->second->SetGroup(AudioGroup::Music); // the player's music volume; the rest are effects
        it->second->SetVolume(kBackgroundVolume);
    }
    PlaySound(SoundId::SoundBG);
}

void GameAudio::OnDestroy() {
    // A newer instance may have taken over `current` in its own Awake, and destroying the older
    // one must not clear it.
    if (current == this) current = nullptr;
}

void GameAudio::PlaySound(SoundId type) {
    if (isMute) return;
    auto it = sourceById.find(type);
    if (it == sourceById.end() || !it->second->clip) {
        const int index = static_cast<int>(type);
        // The id may be cast from any int, and bitset's test and set throw for a position outside
        // the set, so the range is checked first.
        if (index >= 0 && index < kSoundIdCount && !ReportedMissing().test(static_cast<size_t>(index))) {
            ReportedMissing().set(static_cast<size_t>(index));
            Log::Warning("GameAudio: no clip for " + std::string(SoundIdName(type)));
        }
        return;
    }
    it->second->Play();
}

void GameAudio::StopMusic() {
    if (auto it = sourceById.find(SoundId::SoundBG); it != sourceById.end()) it->second->Stop();
}

void GameAudio::MuteSound(bool bol) {
    isMute = !bol;
    AudioListener::SetVolume(bol ? 1.0f : 0.0f);
}

std::vector<InputAudio> GameAudio::DefaultClipList() {
    std::vector<InputAudio> list;
    list.reserve(kSoundIdCount);
    for (int i = 0; i < kSoundIdCount; ++i)
        list.push_back({static_cast<SoundId>(i), AudioClip::Load(kClipFiles[static_cast<size_t>(i)])});
    return list;
}
