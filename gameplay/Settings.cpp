/*
 * Keeps three integer settings in PlayerPrefs, where a getter that finds its key missing also
 * writes the default.
 */
#include "gameplay/Settings.h"

#include "platform/store/PlayerPrefs.h"

namespace {
int ReadOrStore(const char* key, int defaultValue) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, defaultValue);
    return PlayerPrefs::GetInt(key, defaultValue);
}
} // namespace

void Settings::SetBest(int value) {
    PlayerPrefs::SetInt("best", value);
}
int Settings::GetBest() {
    return ReadOrStore("best", 0);
}
void Settings::SetSound(int value) {
    PlayerPrefs::SetInt("sound", value);
}
int Settings::GetSound() {
    // A store without this key reads 1; the other two settings start at 0.
    return ReadOrStore("sound", 1);
}
void Settings::SetTimer(int value) {
    PlayerPrefs::SetInt("time", value);
}
int Settings::GetTimer() {
    return ReadOrStore("time", 0);
}
