/*
 * Drives the engine by hand and records which lifecycle hooks fire, in order. A test attaches
 * recorders to objects, steps frames and compares the log, which is static and so has to be
 * cleared between tests.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

// Runs frames of a fixed step by hand.
inline void StepFrames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
        // The clocks move before the frame so that it sees the new values; real time grows by the
        // same unscaled step.
        Time::Advance(dt, Time::realtimeSinceStartup() + dt);
        Input::BeginFrame();
        World::Get().Frame();
    }
}

// Records hook calls as "name:Hook".
struct HookLog {
    static inline std::vector<std::string> lines;
};

class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string n) : tag_(std::move(n)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* hook) { HookLog::lines.push_back(tag_ + ":" + hook); }
    std::string tag_;
};
