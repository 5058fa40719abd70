#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "sound/SoundId.h"

class AudioClip;
class AudioSource;

// One clip of the game's sound list and the id it plays under.
struct InputAudio {
    SoundId type = SoundId::SoundMove;
    std::shared_ptr<AudioClip> audioClip;
};

// The game's sound effects and background music: one audio source per listed clip on this
// object, so different sounds overlap and a sound played again restarts. One instance per game
// scene, reachable through Current() from its creation (Awake) until it is destroyed.
class GameAudio : public Behaviour {
  public:
    // Set with the scene, before the object wakes; each type at most once.
    std::vector<InputAudio> clips;
    // One source per entry of clips, same order.
    std::vector<AudioSource*> sound;
    std::map<SoundId, AudioSource*> sourceById;
    bool isMute = false; // PlaySound does nothing while true

    GameAudio() = default;
    explicit GameAudio(std::vector<InputAudio> list) : clips(std::move(list)) {}

    static GameAudio* Current() { return current; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddAudioSources();
    // Starts the type's source from the beginning unless muted. A type without a clip plays
    // nothing and is logged once.
    void PlaySound(SoundId type);
    void StopMusic();
    // bol true = sound on: clears isMute and sets the listener volume to 1; false sets isMute
    // and silences everything, the background loop included, without stopping it.
    void MuteSound(bool bol);

    // Every type with its packaged clip from assets/sounds/ (an entry whose file is missing has
    // no clip).
    static std::vector<InputAudio> DefaultClipList();

  private:
    static inline GameAudio* current = nullptr;
    friend void ResetGameAudio(); // process reset
};
