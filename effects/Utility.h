#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/WeakRef.h"
#include "platform/tween/Ease.h"

class GameObject;

// Small shared helpers: preference defaults, delayed switching of objects, a fill-amount
// animation of UI images, and an int array shuffle and search. The first Utility of the process
// survives every scene load; later ones destroy themselves.
class Utility : public Behaviour {
  public:
    // The first Utility object has claimed the survive-loads role.
    static inline bool created = false;
    // The keep-switched-on flag of the last AnimateFill call.
    static inline bool lastFillKeepsActive = false;

    // The stored instance, else the first live one (then stored).
    static Utility* Current();

    void Awake() override;
    void OnDestroy() override;

    // Store a default: only when the key is not in the preference store yet, whatever the type
    // of a value already there.
    static void SetPrefDefault(const std::string& key, int value);
    static void SetPrefDefault(const std::string& key, const std::string& value);
    static void SetPrefDefault(const std::string& key, float value);
    static bool HasPref(const std::string& key);

    // Switches target on or off after `delay` seconds of the scaled clock, on the Utility object.
    void SetActiveWithDelay(GameObject& target, bool active, float delay);

    // Switches target on and animates the fill amount of its UI image from the current one to
    // `to`; at the end the object is switched off unless keepActive. Nothing is animated without
    // an image.
    static void AnimateFill(GameObject& target, float to, float seconds, float delay, tween::EaseType ease,
                            bool keepActive);

    // Fisher-Yates in place with the shared random generator; returns the same array.
    static std::vector<int>& Shuffle(std::vector<int>& values);
    static bool Contains(std::span<const int> values, int value);

    static void ResetStatics();

  private:
    Sequence SwitchLater(WeakRef<GameObject> target, bool active, float delay);
    static inline Utility* published_ = nullptr;
};
