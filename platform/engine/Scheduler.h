#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Sequence.h"

class Behaviour;
using SequenceId = uint32_t;

// Runs every timed sequence and delayed call of the process. Storage is reused, so steady
// play allocates nothing here.
class Scheduler {
  public:
    static Scheduler& Get();

    // Runs the sequence's first step at once; it is stepped again from the next phase on.
    SequenceId Start(Behaviour* owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Behaviour* owner);
    bool IsRunning(SequenceId id) const;
    size_t RunningCount() const;

    using Method = void (Behaviour::*)();
    // Scaled clock; 0 seconds means the next frame. Only destroying the owner cancels it.
    void Invoke(Behaviour* owner, Method method, float seconds);
    void Invoke(Behaviour* owner, std::function<void()> fn, float seconds);
    bool IsInvoking(const Behaviour* owner) const;
    void ForgetOwner(const Behaviour* owner); // the owner is being destroyed

    void StepDelayedCalls();
    void StepSequences();
    void StepEndOfFrame();
    void Clear();
    int64_t EndOfFramePass() const { return endOfFramePass_; }

  private:
    struct Entry {
        Behaviour* owner;
        Sequence::Handle handle;
        SequenceId id;
        bool stopped;
        bool active; // being resumed right now
    };
    struct Call {
        Behaviour* owner;
        Method method;
        std::function<void()> fn;
        double due;
        int64_t postFrame;
        bool gone;
    };
    bool Ready(const Sequence::promise_type& root) const;
    void Resume(size_t index);
    void Destroy(Entry& e);
    void CompactIfIdle();

    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    SequenceId nextId_ = 1;
    int depth_ = 0; // nesting of step phases
    bool dirty_ = false;
    int64_t endOfFramePass_ = 0;
};
