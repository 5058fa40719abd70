#include "platform/engine/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace {
struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> running;
};
State& S() {
    static State s;
    return s;
}
} // namespace

namespace MainThreadQueue {
void Post(std::function<void()> fn) {
    std::lock_guard lock(S().mutex);
    S().posted.push_back(std::move(fn));
}

int Drain() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (s.posted.empty()) return 0;
        s.running.swap(s.posted);
    }
    const int n = static_cast<int>(s.running.size());
    for (auto& fn : s.running)
        fn();
    s.running.clear();
    return n;
}

void Clear() {
    std::lock_guard lock(S().mutex);
    S().posted.clear();
}
} // namespace MainThreadQueue
