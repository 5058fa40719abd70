#pragma once
#include <algorithm>

// How long an ad load that did not fill waits before it is tried again, as ad SDKs pace it: 2 s
// after the first failure in a row, twice as long after each further one, never more than 60 s.
// A fill starts the count again.
class RetryBackoff {
  public:
    static constexpr double kFirstSeconds = 2.0;
    static constexpr double kLongestSeconds = 60.0;

    // Counts one more failure in a row and returns the wait before the next try.
    double Failed() {
        failures_ = std::min(failures_ + 1, kEnoughFailures);
        return Wait(failures_);
    }
    void Filled() { failures_ = 0; }
    int failures() const { return failures_; }

    // The wait after `failures` failures in a row (at least one).
    static double Wait(int failures) {
        double wait = kFirstSeconds;
        for (int i = 1; i < failures && wait < kLongestSeconds; ++i)
            wait *= 2.0;
        return std::min(wait, kLongestSeconds);
    }

  private:
    static constexpr int kEnoughFailures = 16; // well past the longest wait: the count stops there
    int failures_ = 0;
};
