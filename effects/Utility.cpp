#include "effects/Utility.h"

#include "effects/AlphaFades.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset(Utility::ResetStatics);
    return true;
}();
} // namespace

Utility* Utility::Current() {
    if (!published_) published_ = FindObjectOfType<Utility>(true);
    return published_;
}

void Utility::Awake() {
    (void)kRegistered;
    if (created) {
        GameObject::Destroy(gameObject());
        return;
    }
    created = true;
    published_ = this;
    DontDestroyOnLoad(gameObject());
}

void Utility::OnDestroy() {
    // Duplicates destroyed by Awake come here too; the check keeps them from clearing the first
    // one's pointer.
    if (published_ == this) published_ = nullptr;
}

void Utility::SetPrefDefault(const std::string& key, int value) {
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, value);
}
void Utility::SetPrefDefault(const std::string& key, const std::string& value) {
    if (!Prefs::HasKey(key)) Prefs::SetString(key, value);
}
void Utility::SetPrefDefault(const std::string& key, float value) {
    if (!Prefs::HasKey(key)) Prefs::SetFloat(key, value);
}
bool Utility::HasPref(const std::string& key) {
    return Prefs::HasKey(key);
}

void Utility::SetActiveWithDelay(GameObject& target, bool active, float delay) {
    StartSequence(SwitchLater(target.Weak(), active, delay));
}

// The weak reference is taken by value, so the suspended sequence holds its own copy, and a target
// destroyed during the wait is skipped.
Sequence Utility::SwitchLater(WeakRef<GameObject> target, bool active, float delay) {
    co_await WaitSeconds{delay};
    if (GameObject* o = target.get()) o->SetActive(active);
}

void Utility::AnimateFill(GameObject& target, float to, float seconds, float delay, tween::EaseType ease,
                          bool keepActive) {
    target.SetActive(true);
    lastFillKeepsActive = keepActive;
    // The marker says a fill animation owns the object until it ends.
    AlphaFades& marker = target.AddComponent<AlphaFades>();
    Image* image = target.GetComponent<Image>();
    if (!image) return;
    WeakRef<Image> weakImage = target.Weak(image);
    WeakRef<AlphaFades> weakMarker = target.Weak(&marker);
    WeakRef<GameObject> weakTarget = target.Weak();
    tween::TweenArgs args;
    args.time = seconds;
    args.delay = delay;
    args.easetype = ease;
    // Each animation keeps its own flag: two at once do not share the later call's.
    args.oncomplete = [weakTarget, weakMarker, keepActive] {
        GameObject* o = weakTarget.get();
        if (!o) return;
        if (!keepActive) o->SetActive(false);
        if (AlphaFades* m = weakMarker.get()) World::Get().Destroy(*m);
    };
    // The starting fill is read at this call, not after the delay.
    tween::ValueTo(target, image->fillAmount, to, args, [weakImage](float v) {
        if (Image* i = weakImage.get()) i->fillAmount = v;
    });
}

std::vector<int>& Utility::Shuffle(std::vector<int>& values) {
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        // j runs from i to n - 1: places before i are settled, and i itself must be possible or no
        // value could stay put. For {1, 2, 3}, draws of 2, 1, 2 give {3, 2, 1}.
        const int j = Random::Range(i, n);
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(j)]);
    }
    return values;
}

bool Utility::Contains(std::span<const int> values, int value) {
    for (const int v : values)
        if (v == value) return true;
    return false;
}

void Utility::ResetStatics() {
    // Lets the next Awake claim the surviving role again.
    created = false;
    lastFillKeepsActive = false;
    published_ = nullptr;
}
