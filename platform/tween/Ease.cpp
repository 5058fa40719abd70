/*
 * Turns a tween's linear progress t, meant to run from 0 to 1, into an eased fraction of the
 * distance. Ease picks the curve: short formulas sit in its switch, longer ones in the file-local
 * helpers. Nothing is stored between calls, so a result depends only on the type and t. Results
 * may leave 0 to 1 on curves that overshoot, and punch ends back at 0 rather than at 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f; // 10% overshoot
// Each half of the in-out curve is scaled by 0.5, so its dip must be about 0.2 beforehand to
// overshoot by the same 10%.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Amplitude 1 (the whole distance), so the phase shift is a quarter period.
float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = kElasticPeriod, s = p / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}
float OutElastic(float t) {
    // The formula misses 1 by about 0.0005 at t = 1, so both ends are pinned to land exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = kElasticPeriod, s = p / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = kElasticInOutPeriod, s = p / 4.0f;
    // Recentres t to run from -1 to 1; the halves meet at 0, where both give 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

float Spring(float t) {
    // Above 1 the fractional power below would get a negative base and yield NaN.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
           (1.0f + 1.2f * (1.0f - t));
}

// A decaying swing around 0 that goes nowhere: about 0.59 at t = 0.075, then negative, and exactly
// 0 at both ends.
float Punch(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float p = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin(t * (2.0f * kPi) / p);
}
} // namespace

float Ease(EaseType type, float t) {
    switch (type) {
    case EaseType::linear:
        return t;
    case EaseType::easeInQuad:
        return t * t;
    case EaseType::easeOutQuad:
        return -t * (t - 2.0f);
    case EaseType::easeInOutQuad:
        // In-out curves double t, run the in-curve to 0.5, then shift t for the out-curve. Here
        // 0.75 becomes 1.5, then 0.5, giving 0.875.
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t;
        t -= 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case EaseType::easeInCubic:
        return t * t * t;
    case EaseType::easeOutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case EaseType::easeInOutCubic:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t * t;
        t -= 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case EaseType::easeInQuart:
        return t * t * t * t;
    case EaseType::easeOutQuart:
        t -= 1.0f;
        // An even power loses the sign of t, hence the negation, unlike in the cubic and quintic
        // curves.
        return -(t * t * t * t - 1.0f);
    case EaseType::easeInOutQuart:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t * t * t;
        t -= 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case EaseType::easeInQuint:
        return t * t * t * t * t;
    case EaseType::easeOutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case EaseType::easeInOutQuint:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t * t * t * t;
        t -= 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case EaseType::easeInSine:
        return 1.0f - std::cos(t * (kPi / 2.0f));
    case EaseType::easeOutSine:
        return std::sin(t * (kPi / 2.0f));
    case EaseType::easeInOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseType::easeInExpo:
        // The power is still about 0.001 at t = 0, so the start is pinned.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::easeOutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::easeInOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case EaseType::easeInCirc:
        // The circular curves need t within 0 to 1, or the square root's argument can turn
        // negative and give NaN.
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case EaseType::easeOutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case EaseType::easeInOutCirc:
        t *= 2.0f;
        if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
        t -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case EaseType::easeInBounce:
        return InBounce(t);
    case EaseType::easeOutBounce:
        return OutBounce(t);
    case EaseType::easeInOutBounce:
        if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
        return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case EaseType::easeInBack:
        // Negative until t reaches about 0.63, which is the pull back before the move.
        return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::easeOutBack:
        t -= 1.0f;
        return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
    case EaseType::easeInOutBack:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * (t * t * ((kBackInOut + 1.0f) * t - kBackInOut));
        t -= 2.0f;
        return 0.5f * (t * t * ((kBackInOut + 1.0f) * t + kBackInOut) + 2.0f);
    case EaseType::easeInElastic:
        return InElastic(t);
    case EaseType::easeOutElastic:
        return OutElastic(t);
    case EaseType::easeInOutElastic:
        return InOutElastic(t);
    case EaseType::spring:
        return Spring(t);
    case EaseType::punch:
        return Punch(t);
    }
    // Reached only by a value matching no case, which is then treated as linear.
    return t;
}

} // namespace tween
