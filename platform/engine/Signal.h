#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

// An event that a lower layer declares and raises, and that the composition connects to the layers
// above it, so that no lower layer names a higher one. Receivers run in the order they connected;
// one connected while the event is raised first hears the next raise, one disconnected then hears
// nothing more. A receiver may disconnect itself or connect others while it runs: entries stay in
// place (a deque, marked dead) until the outermost raise ends. Raising allocates nothing.
template <typename... Args> class Signal {
  public:
    using Receiver = std::function<void(Args...)>;

    // Returns the connection's id, for Disconnect.
    int Connect(Receiver receiver) {
        receivers_.push_back({++lastId_, std::move(receiver), true});
        return lastId_;
    }
    void Disconnect(int id) {
        for (Entry& e : receivers_)
            if (e.id == id) e.live = false;
        if (raising_ == 0) Compact();
    }
    void DisconnectAll() {
        for (Entry& e : receivers_)
            e.live = false;
        if (raising_ == 0) Compact();
    }
    bool Connected() const {
        for (const Entry& e : receivers_)
            if (e.live) return true;
        return false;
    }

    void operator()(Args... args) {
        ++raising_;
        const std::size_t count = receivers_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (receivers_[i].live) receivers_[i].receiver(args...);
        if (--raising_ == 0) Compact();
    }

  private:
    struct Entry {
        int id;
        Receiver receiver;
        bool live = true;
    };
    void Compact() {
        std::erase_if(receivers_, [](const Entry& e) { return !e.live; });
    }
    std::deque<Entry> receivers_;
    int lastId_ = 0;
    int raising_ = 0;
};

// A question that a lower layer asks of the layers above it ("is the start sequence done?"): one
// answer, supplied by the composition, and the fallback the lower layer keeps while there is none.
template <typename Result, typename... Args> class Query {
  public:
    using Answer = std::function<Result(Args...)>;

    explicit Query(Result fallback = Result{}) : fallback_(std::move(fallback)) {}
    void Set(Answer answer) { answer_ = std::move(answer); }
    void Clear() { answer_ = nullptr; }
    bool Answered() const { return static_cast<bool>(answer_); }
    Result operator()(Args... args) const { return answer_ ? answer_(args...) : fallback_; }

  private:
    Answer answer_;
    Result fallback_;
};
