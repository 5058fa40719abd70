#include "effects/TimedMotion.h"

#include <cmath>

#include "platform/app/PlayerSettings.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
// Negative durations count as 0, which is complete from the start.
float NonNegative(float duration) {
    // NaN fails the comparison and becomes 0 too. Loops that test elapsed <= duration still run
    // once for a duration of 0.
    return duration > 0.0f ? duration : 0.0f;
}
// A duration <= 0 is complete from the start.
float Progress(float elapsed, float duration) {
    // Not clamped, because Scale feeds it to the easing curve first; Fraction is the clamped form.
    return duration > 0.0f ? elapsed / duration : 1.0f;
}
float Fraction(float elapsed, float duration) {
    return Clamp01(Progress(elapsed, duration));
}

Vector2 Lerp2(const Vector2& a, const Vector2& b, float f) {
    // Extrapolates outside 0..1, so callers pass a Fraction.
    return a + (b - a) * f;
}

Color WithAlpha(Color c, float a) {
    c.w = a; // alpha
    return c;
}

// Fades the object's graphic from alpha `start` to `end` on the unscaled clock, advance, then apply.
Sequence FadeCanvas(GameObject& obj, float duration, float start, float end) {
    duration = NonNegative(duration);
    Graphic* g = obj.GetComponent<Graphic>();
    // An object without a graphic ends the sequence at once.
    if (!g) co_return;
    // The colour is read once, so a change of tint made during the fade is overwritten on the next
    // frame.
    const Color stored = g->color;
    g->color = WithAlpha(stored, start);
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::unscaledDeltaTime();
        g->color = WithAlpha(stored, Lerp(start, end, Fraction(elapsed, duration)));
        co_await NextFrame{};
    }
    g->color = WithAlpha(stored, end);
}

// Local scale (s, 1, 1) from s = start to s = end on the unscaled clock, advance, then apply.
Sequence ScaleCanvas(GameObject& obj, float duration, float start, float end) {
    duration = NonNegative(duration);
    Transform& tr = obj.transform();
    // Sets the start width before the first step. Here and below, y and z are forced to 1 whatever
    // they were.
    tr.SetLocalScale({start, 1.0f, 1.0f});
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::unscaledDeltaTime();
        tr.SetLocalScale({Lerp(start, end, Fraction(elapsed, duration)), 1.0f, 1.0f});
        co_await NextFrame{};
    }
    tr.SetLocalScale({end, 1.0f, 1.0f});
}
} // namespace

Sequence TimedMotion::WaitForRealSeconds(float time) {
    const double start = Time::realtimeSinceStartup();
    // A time of 0 or less returns without waiting a frame.
    while (Time::realtimeSinceStartup() < start + time)
        co_await NextFrame{};
}

Sequence TimedMotion::MoveLocal(GameObject& obj, Vector3 to, float duration, Done fn) {
    duration = NonNegative(duration);
    Transform& tr = obj.transform();
    const Vector3 from = tr.localPosition();
    float elapsed = 0.0f;
    while (obj.activeSelf() && elapsed <= duration) {
        tr.SetLocalPosition(LerpClamped(from, to, Fraction(elapsed, duration)));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    tr.SetLocalPosition(to);
    if (fn) fn();
}

Sequence TimedMotion::MoveLocalWaiter(GameObject& obj, Vector3 to, float duration, float time) {
    duration = NonNegative(duration);
    // The start position is read after the wait, so a move made meanwhile is respected.
    co_await WaitSeconds{time};
    Transform& tr = obj.transform();
    const Vector3 from = tr.localPosition();
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        const float f = Fraction(elapsed, duration);
        // y is read back each frame and left alone, so another motion, such as MoveLocalSpecial,
        // can drive the height at the same time.
        tr.SetLocalPosition({Lerp(from.x, to.x, f), tr.localPosition().y, Lerp(from.z, to.z, f)});
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    tr.SetLocalPosition({to.x, tr.localPosition().y, to.z});
}

Sequence TimedMotion::Move(GameObject& obj, Vector3 to, float duration, Done fn) {
    duration = NonNegative(duration);
    Transform& tr = obj.transform();
    const Vector3 from = tr.position();
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        tr.SetPosition(LerpClamped(from, to, Fraction(elapsed, duration)));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    tr.SetPosition(to);
    if (fn) fn();
}

Sequence TimedMotion::MoveAnchor(RectTransform& rec, Vector2 to, float duration, Done fn) {
    duration = NonNegative(duration);
    const Vector2 from = rec.anchoredPosition;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        rec.anchoredPosition = Lerp2(from, to, Fraction(elapsed, duration));
        co_await NextFrame{};
    }
    if (fn) fn();
}

Sequence TimedMotion::Scale(Transform& trans, Vector3 to, float duration, Done fn) {
    duration = NonNegative(duration);
    const Vector3 from = trans.localScale();
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        // The eased value is clamped, not the fraction: past 1 the scale stops a hair short of `to`.
        trans.SetLocalScale(LerpClamped(from, to, QuartEaseInOut(Progress(elapsed, duration))));
        co_await NextFrame{};
    }
    if (fn) fn();
}

Sequence TimedMotion::FadeOut(Graphic& image, float duration, Done fn) {
    duration = NonNegative(duration);
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        image.color = WithAlpha(image.color, Lerp(1.0f, 0.0f, Fraction(elapsed, duration)));
        co_await NextFrame{};
    }
    if (fn) fn();
}

Sequence TimedMotion::SwitchOffAfter(GameObject& obj, float duration, Done fn) {
    co_await WaitSeconds{duration};
    obj.SetActive(false);
    if (fn) fn();
}

Sequence TimedMotion::Shake(GameObject& obj, float shakeRange, float duration) {
    if (PlayerSettings::reducedMotion()) co_return; // the player asked for less motion
    Transform& tr = obj.transform();
    const Vector3 start = tr.position();
    float shakeTimeCounter = 0.0f;
    while (shakeTimeCounter < duration) {
        shakeTimeCounter += Time::unscaledDeltaTime();
        const float x = RandomShakeRange(shakeRange);
        const float y = RandomShakeRange(shakeRange);
        const float z = RandomShakeRange(shakeRange);
        tr.SetPosition(start + Vector3(x, y, z));
        co_await NextFrame{};
    }
    tr.SetPosition(start);
}

float TimedMotion::RandomShakeRange(float range) {
    // The sign of the range does not matter: -2 and 2 both give offsets between -2 and 2.
    const float r = std::fabs(range);
    return Random::Range(-r, r);
}

float TimedMotion::QuartEaseInOut(float time) {
    const float u = 2.0f * time;
    // First half of the curve: 0.25 gives u = 0.5 and a result of 0.03125.
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float v = u - 2.0f;
    // Second half, mirrored: 0.75 gives v = -0.5 and a result of 0.96875. Both halves meet at 0.5.
    return -0.5f * (v * v * v * v - 2.0f);
}

Sequence TimedMotion::MoveLocalSpecial(GameObject& obj, Vector3 to, float duration) {
    duration = NonNegative(duration);
    Transform& tr = obj.transform();
    const float fromY = tr.localPosition().y;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        const Vector3 p = tr.localPosition();
        // The counterpart of MoveLocalWaiter: only y is driven, and x and z are read back each
        // frame.
        tr.SetLocalPosition({p.x, Lerp(fromY, to.y, Fraction(elapsed, duration)), p.z});
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    const Vector3 p = tr.localPosition();
    tr.SetLocalPosition({p.x, to.y, p.z});
}

Sequence TimedMotion::RotateLocalZ(GameObject& obj, Vector3 to, float duration) {
    duration = NonNegative(duration);
    Transform& tr = obj.transform();
    const Vector3 from = tr.localEulerAngles();
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        // All three angles are interpolated as plain numbers, so going from 350 to 10 passes
        // through 180 instead of taking the short way round.
        tr.SetLocalEulerAngles(LerpClamped(from, to, Fraction(elapsed, duration)));
        co_await NextFrame{};
    }
    tr.SetLocalEulerAngles(to);
}

Sequence TimedMotion::FadeOutCanvas(GameObject& obj, float duration) {
    // Begins at full alpha even if the graphic was already partly faded.
    return FadeCanvas(obj, duration, 1.0f, 0.0f);
}

void TimedMotion::FadeOutCanvasNow(GameObject& obj) {
    if (Graphic* g = obj.GetComponent<Graphic>()) g->color = WithAlpha(g->color, 0.0f);
}

Sequence TimedMotion::FadeInCanvas(GameObject& obj, float duration) {
    return FadeCanvas(obj, duration, 0.0f, 1.0f);
}

Sequence TimedMotion::FadeInCanvasTo(GameObject& obj, float duration, float a) {
    return FadeCanvas(obj, duration, 0.0f, a);
}

void TimedMotion::FadeInCanvasNow(GameObject& obj) {
    if (Graphic* g = obj.GetComponent<Graphic>()) g->color = WithAlpha(g->color, 1.0f);
}

Sequence TimedMotion::MoveAnchor(GameObject& obj, Vector2 to, float duration) {
    duration = NonNegative(duration);
    RectTransform* rec = obj.GetComponent<RectTransform>();
    // An object without a RectTransform ends the sequence without waiting a frame.
    if (!rec) co_return;
    const Vector2 from = rec->anchoredPosition;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        rec->anchoredPosition = Lerp2(from, to, Fraction(elapsed, duration));
        co_await NextFrame{};
    }
    // Lands on the exact target, free of the interpolation's rounding.
    rec->anchoredPosition = to;
}

void TimedMotion::MoveAnchorNow(GameObject& obj, Vector2 to) {
    if (RectTransform* rec = obj.GetComponent<RectTransform>()) rec->anchoredPosition = to;
}

Sequence TimedMotion::ScaleInCanvas(GameObject& obj, float duration) {
    return ScaleCanvas(obj, duration, 0.0f, 1.0f);
}

Sequence TimedMotion::ScaleOutCanvas(GameObject& obj, float duration) {
    return ScaleCanvas(obj, duration, 1.0f, 0.0f);
}

void TimedMotion::ScaleCanvasNow(GameObject& obj, float toScale) {
    // Writes the same (s, 1, 1) form as the animated versions, so they can follow one another
    // without a jump in y or z.
    obj.transform().SetLocalScale({toScale, 1.0f, 1.0f});
}
