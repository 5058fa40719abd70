#pragma once
#include <functional>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/Scheduler.h"

// A scripted component. The hooks run in the frame order documented in World.h.
// A behaviour that does not override Update costs nothing per frame after its first one.
class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Timed sequences run on this behaviour and stop when its object is switched off or destroyed.
    SequenceId StartSequence(Sequence sequence) { return Scheduler::Get().Start(this, std::move(sequence)); }
    void StopSequence(SequenceId id) { Scheduler::Get().Stop(id); }
    void StopAllSequences() { Scheduler::Get().StopAll(this); }

    // Delayed calls on the scaled clock (0 s = next frame); only destroying the owner cancels them.
    template <class T>
    requires std::is_base_of_v<Behaviour, T>
    void Invoke(void (T::*method)(), float seconds) {
        Scheduler::Get().Invoke(this, static_cast<Scheduler::Method>(method), seconds);
    }
    void Invoke(std::function<void()> fn, float seconds) {
        Scheduler::Get().Invoke(this, std::move(fn), seconds);
    }
    bool IsInvoking() const { return Scheduler::Get().IsInvoking(this); }

  private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = true;
};
