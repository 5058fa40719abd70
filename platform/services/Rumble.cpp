#include "platform/services/Rumble.h"

#include "platform/app/Application.h"
#include "platform/services/Vibrator.h"

namespace Rumble {
void Vibrate() {
    Vibrate(kDefaultMilliseconds);
}

void Vibrate(int64_t milliseconds) {
    Vibrator::Current().Vibrate(milliseconds);
}

void Vibrate(std::span<const int64_t> pattern, int repeat) {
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
