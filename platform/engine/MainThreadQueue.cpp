#include "platform/engine/MainThreadQueue.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

namespace {
struct Item {
    double due;
    uint64_t order;
    std::function<void()> fn;
};

struct State {
    std::mutex mutex;
    std::vector<Item> posted;
    std::vector<Item> running; // main thread only
    uint64_t nextOrder = 0;
};
State& S() {
    // Never destroyed: a worker may still post while statics go at exit.
    static State* s = new State;
    return *s;
}

const bool kRegistered = [] {
    RegisterProcessReset(MainThreadQueue::Clear);
    return true;
}();

void Add(double due, std::function<void()> fn) {
    (void)kRegistered;
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.posted.push_back(Item{due, s.nextOrder++, std::move(fn)});
}
} // namespace

namespace MainThreadQueue {
void Post(std::function<void()> fn) {
    Add(-std::numeric_limits<double>::infinity(), std::move(fn));
}

void PostAt(double dueRealTime, std::function<void()> fn) {
    Add(dueRealTime, std::move(fn));
}

int Drain() {
    State& s = S();
    const double now = Time::realtimeSinceStartup();
    {
        std::lock_guard lock(s.mutex);
        const auto isDue = [now](const Item& i) { return i.due <= now; };
        // Closures waiting for their time cost a scan, no allocation.
        if (std::none_of(s.posted.begin(), s.posted.end(), isDue)) return 0;
        size_t kept = 0;
        for (size_t i = 0; i < s.posted.size(); ++i) {
            if (isDue(s.posted[i]))
                s.running.push_back(std::move(s.posted[i]));
            else if (kept++ != i)
                s.posted[kept - 1] = std::move(s.posted[i]);
        }
        s.posted.erase(s.posted.begin() + static_cast<std::ptrdiff_t>(kept), s.posted.end());
    }
    // (due, order) is unique, so this order is the same on every run.
    std::sort(s.running.begin(), s.running.end(), [](const Item& a, const Item& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    const int n = static_cast<int>(s.running.size());
    for (Item& i : s.running)
        if (i.fn) i.fn();
    s.running.clear();
    return n;
}

size_t PendingCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.posted.size();
}

void Clear() {
    State& s = S();
    std::vector<Item> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.posted);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}
} // namespace MainThreadQueue
