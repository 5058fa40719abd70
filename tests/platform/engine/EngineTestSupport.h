#pragma once
#include <string>
#include <vector>

#include "platform/engine/ProcessReset.h"
#include "platform/engine/World.h"
#include "tests/support/FrameStepping.h"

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
