#include "platform/services/Rumble.h"

#include <vector>

#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/window/Window.h"

namespace {
constexpr float kStrength = 0.8f;

// The frame loop's real clock, in milliseconds (a headless run's is frame x step).
double NowMs() {
    return Time::realtimeSinceStartup() * 1000.0;
}

// Plays a pattern on real time; lives on its own surviving object while a pattern plays.
class RumblePlayer : public Behaviour {
  public:
    std::vector<int64_t> pattern;
    int repeat = -1;
    size_t index = 0;
    double segmentEnds = 0.0;
    bool on = false;

    void Begin() {
        index = 0;
        StartSegment();
    }
    void Update() override {
        if (index >= pattern.size()) return;
        if (NowMs() < segmentEnds) return;
        ++index;
        if (index >= pattern.size()) {
            if (repeat < 0 || static_cast<size_t>(repeat) >= pattern.size()) {
                Stop();
                return;
            }
            index = static_cast<size_t>(repeat);
        }
        StartSegment();
    }
    void Stop() {
        pattern.clear();
        index = 0;
        on = false;
        Window::Rumble(0.0f, 0);
    }

  private:
    void StartSegment() {
        // Even indices are pauses, odd ones buzz.
        on = index % 2 == 1;
        const int64_t ms = pattern[index] < 0 ? 0 : pattern[index];
        segmentEnds = NowMs() + static_cast<double>(ms);
        Window::Rumble(on ? kStrength : 0.0f, on ? static_cast<uint32_t>(ms) : 0);
    }
};

struct State {
    WeakRef<RumblePlayer> player;
    float single = 0.0f;
    double singleEnds = 0.0;
};
State& S() {
    static State s;
    return s;
}
const bool kRegistered = [] {
    RegisterProcessReset([] { S() = State{}; });
    return true;
}();

RumblePlayer& Player() {
    (void)kRegistered;
    if (RumblePlayer* p = S().player.get()) return *p;
    GameObject& o = GameObject::Create("Rumble");
    DontDestroyOnLoad(o);
    RumblePlayer& p = o.AddComponent<RumblePlayer>();
    S().player = o.Weak(&p);
    return p;
}
} // namespace

namespace Rumble {
void Vibrate() {
    Vibrate(kDefaultMilliseconds);
}

void Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    if (RumblePlayer* p = S().player.get()) p->Stop();
    S().single = kStrength;
    S().singleEnds = NowMs() + static_cast<double>(milliseconds);
    Window::Rumble(kStrength, static_cast<uint32_t>(milliseconds));
}

void Vibrate(std::span<const int64_t> pattern, int repeat) {
    if (pattern.empty()) return;
    S().single = 0.0f;
    RumblePlayer& p = Player();
    p.pattern.assign(pattern.begin(), pattern.end());
    p.repeat = repeat;
    p.Begin();
}

bool HasVibrator() {
    return Window::CanRumble();
}

void Cancel() {
    S().single = 0.0f;
    if (RumblePlayer* p = S().player.get()) p->Stop();
    Window::Rumble(0.0f, 0);
}

bool IsAndroid() {
    return Application::platform() == RuntimePlatform::Android;
}

float Strength() {
    if (RumblePlayer* p = S().player.get(); p && !p->pattern.empty()) return p->on ? kStrength : 0.0f;
    return NowMs() < S().singleEnds ? S().single : 0.0f;
}
} // namespace Rumble
