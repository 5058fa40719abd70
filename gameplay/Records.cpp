#include "gameplay/Records.h"

#include "platform/store/Prefs.h"

namespace {
int ReadOrStore(const char* key, int defaultValue) {
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, defaultValue);
    return Prefs::GetInt(key, defaultValue);
}
} // namespace

void Records::SetBest(int value) {
    Prefs::SetInt("best", value);
}
int Records::GetBest() {
    return ReadOrStore("best", 0);
}
void Records::SetSound(int value) {
    Prefs::SetInt("sound", value);
}
int Records::GetSound() {
    return ReadOrStore("sound", 1);
}
void Records::SetTimer(int value) {
    Prefs::SetInt("time", value);
}
int Records::GetTimer() {
    return ReadOrStore("time", 0);
}
void Records::SetRunFinished() {
    Prefs::SetInt("runFinished", 1);
}
bool Records::GetRunFinished() {
    return ReadOrStore("runFinished", Prefs::GetInt("best", 0) > 0 ? 1 : 0) != 0;
}
