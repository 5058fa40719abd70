#include "platform/engine/HandOff.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/engine/ProcessReset.h"

namespace {
struct Item {
    double due;
    uint64_t order;
    std::function<void()> fn;
};

struct Queue {
    std::mutex lock;
    std::vector<Item> waiting;
    std::vector<Item> running; // main thread only
    uint64_t nextOrder = 0;
    bool runningNow = false;
};

Queue& Q() {
    // Never destroyed: a worker may still post while statics go at exit.
    static Queue* q = new Queue;
    return *q;
}

const bool kRegistered = [] {
    RegisterProcessReset(HandOff::Clear);
    return true;
}();

void Add(double due, std::function<void()> fn) {
    (void)kRegistered;
    Queue& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    if (q.waiting.capacity() == 0) q.waiting.reserve(64);
    q.waiting.push_back(Item{due, q.nextOrder++, std::move(fn)});
}
} // namespace

namespace HandOff {
void Post(std::function<void()> fn) {
    Add(-std::numeric_limits<double>::infinity(), std::move(fn));
}

void PostAt(double dueRealTime, std::function<void()> fn) {
    Add(dueRealTime, std::move(fn));
}

void RunDue(double realNow) {
    Queue& q = Q();
    if (q.runningNow) return; // a posted call that runs a frame by itself (tests) runs nothing twice
    {
        std::lock_guard<std::mutex> guard(q.lock);
        const auto isDue = [realNow](const Item& i) { return i.due <= realNow; };
        if (std::none_of(q.waiting.begin(), q.waiting.end(), isDue)) return;
        if (q.running.capacity() == 0) q.running.reserve(64);
        // Moves the due items out and closes up the rest in place (no scratch buffer).
        size_t kept = 0;
        for (size_t i = 0; i < q.waiting.size(); ++i) {
            if (isDue(q.waiting[i]))
                q.running.push_back(std::move(q.waiting[i]));
            else if (kept++ != i)
                q.waiting[kept - 1] = std::move(q.waiting[i]);
        }
        q.waiting.resize(kept);
    }
    // (due, order) is unique, so an unstable sort gives one order.
    std::sort(q.running.begin(), q.running.end(), [](const Item& a, const Item& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    q.runningNow = true;
    for (Item& i : q.running)
        if (i.fn) i.fn();
    q.running.clear();
    q.runningNow = false;
}

size_t PendingCount() {
    Queue& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    return q.waiting.size();
}

void Clear() {
    Queue& q = Q();
    std::vector<Item> dropped;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        dropped.swap(q.waiting);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
    dropped.clear();
}
} // namespace HandOff
