#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Signal.h"

// A receiver that disconnects itself, or connects many others, while the signal runs it still runs
// to its end with its own captures intact (a scene rebuilt from inside a receiver does both).
TEST(Signal, AReceiverMayDisconnectItselfAndConnectOthersWhileItRuns) {
    Signal<> changed;
    std::vector<int> heard;
    int self = 0;
    // Captures too large for the small-object buffer, so a moved or destroyed receiver is noticed
    // (under the sanitizers, a use after free).
    auto payload = std::make_shared<std::array<int, 32>>();
    (*payload)[31] = 7;
    self = changed.Connect([&, payload] {
        changed.Disconnect(self);
        for (int i = 0; i < 64; ++i)
            changed.Connect([&heard] { heard.push_back(2); });
        heard.push_back((*payload)[31]);
    });
    changed.Connect([&heard] { heard.push_back(1); });

    changed();
    EXPECT_EQ(heard, (std::vector<int>{7, 1})) << "the new receivers first hear the next raise";
    heard.clear();
    changed();
    EXPECT_EQ(heard.size(), 65u);
    EXPECT_EQ(heard.front(), 1);
}

TEST(Signal, ADisconnectedReceiverHearsNothingMoreWithinTheSameRaise) {
    Signal<int> changed;
    std::vector<int> heard;
    int second = 0;
    changed.Connect([&](int v) {
        heard.push_back(v);
        changed.Disconnect(second);
    });
    second = changed.Connect([&](int v) { heard.push_back(-v); });
    changed(3);
    changed(4);
    EXPECT_EQ(heard, (std::vector<int>{3, 4}));
    EXPECT_TRUE(changed.Connected());
    changed.DisconnectAll();
    EXPECT_FALSE(changed.Connected());
}
