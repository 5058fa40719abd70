/*
 * Derives a shrinking countdown number from the time passed since it was last enabled, so enabling
 * it again restarts the count.
 */
#include "screens/CountdownDisplay.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

void CountdownDisplay::OnEnable() {
    shownAt_ = Time::time();
    Update();
}

void CountdownDisplay::Update() {
    if (!number) return;
    const double left = seconds - (Time::time() - shownAt_);
    // Rounded up, and held at 1 once the time has run out.
    const int whole = std::max(1, static_cast<int>(std::ceil(left)));
    const std::string digits = std::to_string(whole);
    if (number->text != digits) number->text = digits;
    // Each second the number shrinks from large to its own size.
    const float phase = static_cast<float>(left - std::floor(left));
    // With 4 seconds set and 1.3 passed, 2.7 are left: the digit is 3 and the scale 1 + 0.35 * 0.7
    // = 1.245.
    const float s = 1.0f + 0.35f * phase;
    number->transform().SetLocalScale({s, s, 1.0f});
}
