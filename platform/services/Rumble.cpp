#include "platform/services/Rumble.h"

#include "platform/app/Application.h"
#include "platform/app/PlayerSettings.h"
#include "platform/services/Vibrator.h"

namespace Rumble {
void Vibrate() {
    Vibrate(kDefaultMilliseconds);
}

// The player may switch vibration off in the settings.
void Vibrate(int64_t milliseconds) {
    if (!PlayerSettings::vibration()) return;
    Vibrator::Current().Vibrate(milliseconds);
}

void Vibrate(std::span<const int64_t> pattern, int repeat) {
    if (!PlayerSettings::vibration()) return;
    Vibrator::Current().Vibrate(pattern, repeat);
}

bool HasVibrator() {
    return Vibrator::Current().HasVibrator();
}

void Cancel() {
    Vibrator::Current().Cancel();
}

bool IsAndroid() {
    return Application::platform() == RuntimePlatform::Android;
}

float Strength() {
    return Vibrator::Current().Strength();
}
} // namespace Rumble
