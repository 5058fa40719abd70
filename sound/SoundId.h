#pragma once
#include <string_view>

// The game's sounds, by the int value they are stored and listed as.
enum class SoundId : int {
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

inline constexpr int kSoundIdCount = 10;

constexpr std::string_view SoundIdName(SoundId type) {
    switch (type) {
    case SoundId::SoundMove:
        return "SoundMove";
    case SoundId::SoundRotate:
        return "SoundRotate";
    case SoundId::SoundScore:
        return "SoundScore";
    case SoundId::SoundClick:
        return "SoundClick";
    case SoundId::SoundLose:
        return "SoundLose";
    case SoundId::SoundBG:
        return "SoundBG";
    case SoundId::SoundStop:
        return "SoundStop";
    case SoundId::SoundDown:
        return "SoundDown";
    case SoundId::SoundWaterDrop:
        return "SoundWaterDrop";
    case SoundId::SoundGem:
        return "SoundGem";
    }
    return "Unknown";
}
