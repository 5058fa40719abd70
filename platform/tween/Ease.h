#pragma once
// The named ease curves of the tween engine.

namespace tween {

enum class EaseType {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    spring,
    punch,
};

// The eased fraction at fraction t of the way (t in 0..1): Robert Penner's curves, where a
// tween of value v from a to b shows a + (b - a) * Ease(type, t). Every curve gives 0 at 0 and
// exactly 1 at 1, except punch, an impulse that decays back to 0 at both ends (the tween
// kicks towards its target and settles where it began). spring overshoots and settles at 1.
float Ease(EaseType type, float t);

} // namespace tween
