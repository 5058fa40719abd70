/*
 * Gives each entry of listInputAudio an audio source of its own and plays sounds by type through a
 * lookup table. Awake builds the sources and the table and publishes the instance; Start then sets
 * up the music and starts it. Muting works twice over: isMute stops new plays, and the listener
 * volume silences what is already running.
 */
#include "screens/MainAudio.h"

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

// Packaged file of every type, in TypeAudio order.
constexpr std::array<const char*, kTypeAudioCount> kClipFiles = {
    "sounds/move.wav",  "sounds/rotate.wav", "sounds/score.wav", "sounds/click.wav",     "sounds/lose.wav",
    "sounds/music.wav", "sounds/stop.wav",   "sounds/down.wav",  "sounds/waterdrop.wav", "sounds/gem.wav",
};

// Types already reported as having no clip: one line per type, not one per call.
std::bitset<kTypeAudioCount>& ReportedMissing() {
    // Built on first use, so it is ready whenever PlaySound or the process reset asks for it.
    static std::bitset<kTypeAudioCount> reported;
    return reported;
}

} // namespace

void ResetMainAudio() {
    MainAudio::main = nullptr;
    ReportedMissing().reset();
}

namespace {
// The constant exists for its initialiser, which registers the reset while static objects are
// being set up.
const bool registered = [] {
    RegisterProcessReset(&ResetMainAudio);
    return true;
}();
} // namespace

void MainAudio::Awake() {
    AddComponienAudioSources();
}

void MainAudio::AddComponienAudioSources() {
    sound.assign(listInputAudio.size(), nullptr);
    audioDict.clear();
    for (size_t i = 0; i < listInputAudio.size(); ++i) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = listInputAudio[i].audioClip;
        sound[i] = &source;
        // With two entries of one type, emplace keeps the first, so the later source is in sound
        // but is not found by PlaySound.
        audioDict.emplace(listInputAudio[i].type, &source);
    }
    main = this;
}

void MainAudio::Start() {
    if (auto it = audioDict.find(TypeAudio::SoundBG); it != audioDict.end()) {
        it->second->loop = true;
        it->second->SetVolume(kBackgroundVolume);
    }
    PlaySound(TypeAudio::SoundBG);
}

void MainAudio::OnDestroy() {
    if (main == this) main = nullptr;
}

void MainAudio::PlaySound(TypeAudio type) {
    if (isMute) return;
    auto it = audioDict.find(type);
    if (it == audioDict.end() || !it->second->clip) {
        const int index = static_cast<int>(type);
        // The range check comes first because bitset::test throws past the end; an out-of-range
        // type is skipped silently.
        if (index >= 0 && index < kTypeAudioCount && !ReportedMissing().test(static_cast<size_t>(index))) {
            ReportedMissing().set(static_cast<size_t>(index));
            Log::Warning("MainAudio: no clip for " + std::string(TypeAudioName(type)));
        }
        return;
    }
    it->second->Play();
}

void MainAudio::StopBGSound() {
    if (auto it = audioDict.find(TypeAudio::SoundBG); it != audioDict.end()) it->second->Stop();
}

// The argument is the wanted sound state: true clears isMute and sets the volume to 1, false
// mutes.
void MainAudio::MuteSound(bool bol) {
    isMute = !bol;
    AudioListener::SetVolume(bol ? 1.0f : 0.0f);
}

// The loop index serves as both type and file position: 5 pairs SoundBG with sounds/music.wav, so
// kClipFiles must keep the enum's order.
std::vector<InputAudio> MainAudio::DefaultClipList() {
    std::vector<InputAudio> list;
    list.reserve(kTypeAudioCount);
    for (int i = 0; i < kTypeAudioCount; ++i)
        list.push_back({static_cast<TypeAudio>(i), AudioClip::Load(kClipFiles[static_cast<size_t>(i)])});
    return list;
}
