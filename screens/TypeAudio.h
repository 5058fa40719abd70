#pragma once
#include <string_view>

// The game's sounds, by the int value they are stored and listed as.
enum class TypeAudio : int {
    SoundMove = 0,      // never played by the program
    SoundRotate = 1,    // a popup slides in
    SoundScore = 2,     // the passed block bursts
    SoundClick = 3,     // a button is clicked
    SoundLose = 4,      // the run is over
    SoundBG = 5,        // the background music, looped
    SoundStop = 6,      // the ball's fall ends
    SoundDown = 7,      // an arrow flips
    SoundWaterDrop = 8, // never played by the program
    SoundGem = 9,       // a gem is collected
};

inline constexpr int kTypeAudioCount = 10;

constexpr std::string_view TypeAudioName(TypeAudio type) {
    switch (type) {
    case TypeAudio::SoundMove:
        return "SoundMove";
    case TypeAudio::SoundRotate:
        return "SoundRotate";
    case TypeAudio::SoundScore:
        return "SoundScore";
    case TypeAudio::SoundClick:
        return "SoundClick";
    case TypeAudio::SoundLose:
        return "SoundLose";
    case TypeAudio::SoundBG:
        return "SoundBG";
    case TypeAudio::SoundStop:
        return "SoundStop";
    case TypeAudio::SoundDown:
        return "SoundDown";
    case TypeAudio::SoundWaterDrop:
        return "SoundWaterDrop";
    case TypeAudio::SoundGem:
        return "SoundGem";
    }
    return "Unknown";
}
