#pragma once
// Small timed motions of scene objects and UI elements: move, scale, rotate, fade, shake, switch
// off. Routines returning a Sequence capture their arguments only; nothing is read or changed
// until an owner starts the sequence (behaviour.StartSequence(TimedMotion::Move(...))), and it
// then stops with its owner (no end step, no callback). Start values are read on the first step.
//
// Two orders of a frame's work:
//   apply, then advance: set the value at elapsed / duration, then add the frame time; the first
//     frame shows fraction 0, and on the first step with elapsed > duration the value is snapped.
//   advance, then apply: add the frame time, then set the value; the first frame already shows
//     frame time / duration and the last applied fraction is >= 1.
// Clocks: scaled frame time (stands still while the time scale is 0), unscaled frame time (UI
// fades and canvas scalings, which run while paused), real time since start-up.
//
// A zero or negative duration counts as 0, already complete: the fraction is 1 (no division by
// zero), so the target shows on the first step.
//
// Targets must stay alive while their sequence runs. Routines that look up the object's UI
// graphic or rectangle do nothing (and end) when it has none.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

class Graphic;
class RectTransform;

// The timed motions that gameplay and screens run as sequences on their objects: moves, scales,
// fades and shakes on the scaled or the real clock.
class TimedMotion {
  public:
    using Done = std::function<void()>;
    TimedMotion() = delete;

    // Ends on the first step at which real time >= its value at the first step + time.
    static Sequence WaitForRealSeconds(float time);
    // Local position; apply, then advance; scaled. Ends early when the object's own active flag
    // is off; either way ends on exactly `to`, then calls fn.
    static Sequence MoveLocal(GameObject& obj, Vector3 to, float duration, Done fn);
    // Waits `time` scaled seconds, then moves local x and z (y untouched); apply, then advance.
    static Sequence MoveLocalWaiter(GameObject& obj, Vector3 to, float duration, float time);
    // World position; apply, then advance; scaled. Ends on exactly `to` and calls fn in that step.
    static Sequence Move(GameObject& obj, Vector3 to, float duration, Done fn);
    // Anchored position; advance, then apply; scaled. fn runs one step after the last move.
    static Sequence MoveAnchor(RectTransform& rec, Vector2 to, float duration, Done fn);
    // Local scale, fraction eased by QuartEaseInOut; advance, then apply; scaled. No end snap.
    static Sequence Scale(Transform& trans, Vector3 to, float duration, Done fn = {});
    // Alpha of image from 1 to 0 (colour re-read every step); advance, then apply; scaled.
    static Sequence FadeOut(Graphic& image, float duration, Done fn);
    // Waits `duration` scaled seconds, switches obj off, then calls fn.
    static Sequence SwitchOffAfter(GameObject& obj, float duration, Done fn);
    // Random offsets around the first-step world position while the counter < duration;
    // advance, then apply; unscaled. Ends back on the start position.
    static Sequence Shake(GameObject& obj, float shakeRange, float duration);
    // Uniform in [-|range|, |range|].
    static float RandomShakeRange(float range);
    // Not clamped: above 1 it gives values just below 1 (0.9992 at 1.1).
    static float QuartEaseInOut(float time);
    // Local y only (x and z as they are at each step); apply, then advance; scaled.
    static Sequence MoveLocalSpecial(GameObject& obj, Vector3 to, float duration);
    // Local Euler angles, all three, as plain numbers (no short way); advance, then apply; scaled.
    static Sequence RotateLocalZ(GameObject& obj, Vector3 to, float duration);
    // The object's UI graphic: alpha set to 1 on the first step, then down to 0; unscaled.
    static Sequence FadeOutCanvas(GameObject& obj, float duration);
    static void FadeOutCanvasNow(GameObject& obj);
    // The object's UI graphic: alpha set to 0 on the first step, then up to 1; unscaled.
    static Sequence FadeInCanvas(GameObject& obj, float duration);
    // As FadeInCanvas, up to alpha a.
    static Sequence FadeInCanvasTo(GameObject& obj, float duration, float a);
    static void FadeInCanvasNow(GameObject& obj);
    // The object's UI rectangle; advance, then apply; scaled. Ends on exactly `to`.
    static Sequence MoveAnchor(GameObject& obj, Vector2 to, float duration);
    static void MoveAnchorNow(GameObject& obj, Vector2 to);
    // Local scale (s, 1, 1), s from 0 to 1; advance, then apply; unscaled.
    static Sequence ScaleInCanvas(GameObject& obj, float duration);
    // Local scale (s, 1, 1), s from 1 to 0; advance, then apply; unscaled.
    static Sequence ScaleOutCanvas(GameObject& obj, float duration);
    // Local scale (toScale, 1, 1).
    static void ScaleCanvasNow(GameObject& obj, float toScale);
};
