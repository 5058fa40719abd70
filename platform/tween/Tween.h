#pragma once
// The tween engine: move, scale, rotate and value animations of scene objects, stepped once per
// frame in the world's tween phase (Install() hooks it in).
//
//   using namespace tween;
//   ScaleTo(star, {1, 1, 1}, {.time = 0.5f, .delay = 0.3f, .easetype = EaseType::easeOutBack});
//   RotateTo(gem, {0, 60, 0}, {.time = 2, .easetype = EaseType::linear, .looptype = LoopType::pingPong});
//
// Timing. A request made during frame N counts time from frame N+1 on: each frame adds that
// frame's time (scaled, or unscaled with ignoreTimeScale) first to the delay and then to the
// run, and the value shown is the ease curve at the fraction run / time. So a 0.5 s tween after
// a 0.25 s delay shows its first change 0.25 s after the request and stands on its target 0.75 s
// after it. The start value is read when the delay has passed; the from-forms put the object on
// the given value at once and animate back to the value it had at the request.
//
// End. A tween without a loop ends on exactly its target value (punch: on its start value),
// calls onupdate one last time and then oncomplete. A request with time <= 0 and delay <= 0 is
// done at once, inside the call: the target is set and the callbacks run before it returns.
// Looping tweens (loop: start again from the start value; pingPong: run back and forth) never
// end by themselves and never call oncomplete; the delay is waited once, before the first run.
//
// Conflicts. When a move, scale or rotate tween starts (its delay has passed), it ends any
// running tween of the same kind on the same object, without callbacks: the one started last
// wins. A looping request identical to one the object already runs or waits to run (same kind,
// form, values and arguments; callbacks are not compared) is not added, so a loop may be asked
// for every frame. Value tweens never replace one another (identical value loops are still not
// added twice).
//
// Targets. A tween is bound to its object through a weak reference: once the object is
// destroyed (or marked for destruction) its tweens are dropped without callbacks. While the
// object is inactive in the hierarchy its tweens pause (their clock, delay included, stands
// still) and resume when it is switched on again.
//
// Storage is pooled: once warm, requests and steps allocate nothing (callbacks whose captures fit
// in std::function's small buffer, two pointers, do not allocate either). Main thread only.
#include <cstdint>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace tween {

enum class LoopType { none, loop, pingPong };

struct TweenArgs {
    float time = 1.0f;  // seconds of one run
    float delay = 0.0f; // seconds before the start value is read and the run begins
    EaseType easetype = EaseType::easeOutExpo;
    LoopType looptype = LoopType::none;
    bool isLocal = false;               // move and rotate: local position / angles instead of world ones
    bool ignoreTimeScale = false;       // unscaled time, so the tween runs while the game is paused
    std::function<void()> onstart{};    // once, when the delay has passed
    std::function<void()> onupdate{};   // after every applied value, the last one included
    std::function<void()> oncomplete{}; // once, after the target value is set (not for loops)
};

// 0 for a request that was done at once; the id of the running one for a dropped identical loop.
using TweenId = uint32_t;

// Position: world, or local with isLocal.
TweenId MoveTo(GameObject& target, const Vector3& position, TweenArgs args = {});
TweenId MoveFrom(GameObject& target, const Vector3& position, TweenArgs args = {});
// Adds amount to the position (world axes, or the parent's with isLocal).
TweenId MoveBy(GameObject& target, const Vector3& amount, TweenArgs args = {});

// Local scale.
TweenId ScaleTo(GameObject& target, const Vector3& scale, TweenArgs args = {});
TweenId ScaleFrom(GameObject& target, const Vector3& scale, TweenArgs args = {});
// Multiplies the scale component by component.
TweenId ScaleBy(GameObject& target, const Vector3& factor, TweenArgs args = {});

// Euler angles in degrees (world, or local with isLocal), interpolated component by component;
// To and From turn each component the short way (at most 180 degrees) and end on the given angles.
TweenId RotateTo(GameObject& target, const Vector3& eulerDegrees, TweenArgs args = {});
TweenId RotateFrom(GameObject& target, const Vector3& eulerDegrees, TweenArgs args = {});
// Adds degrees (not turns) to the angles, the long way if asked: 360 is a full turn.
TweenId RotateBy(GameObject& target, const Vector3& degrees, TweenArgs args = {});

// Animates a value that the callback applies; owner decides the tween's life (destroyed: dropped,
// inactive: paused). isLocal does not apply.
TweenId ValueTo(GameObject& owner, float from, float to, TweenArgs args, std::function<void(float)> onupdate);
TweenId ValueTo(GameObject& owner, const Vector2& from, const Vector2& to, TweenArgs args,
                std::function<void(const Vector2&)> onupdate);
TweenId ValueTo(GameObject& owner, const Vector3& from, const Vector3& to, TweenArgs args,
                std::function<void(const Vector3&)> onupdate);
// Colours (and other 4-vectors).
TweenId ValueTo(GameObject& owner, const Color& from, const Color& to, TweenArgs args,
                std::function<void(const Color&)> onupdate);

// Ends tweens without callbacks. Safe inside a tween's own callbacks.
void Stop(GameObject& target);
void Stop(TweenId id);
void Stop();
// Tweens of the object (running or waiting out their delay), or all of them.
int Count(GameObject& target);
int Count();
bool IsRunning(TweenId id);

// One frame of every tween; the world's tween phase.
void Step();
// Makes Step the world's tween phase and clears the tweens on every process reset.
void Install();

} // namespace tween
