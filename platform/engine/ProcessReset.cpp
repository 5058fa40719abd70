#include "platform/engine/ProcessReset.h"

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static initialisers in other source files can register whatever order
    // they run in.
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void RegisterProcessReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetProcessState() {
    World::Get().Clear();
    Physics::Reset();
    Time::Reset();
    Input::Reset();
    Random::InitState(12345u);
    // By index, each copied before it runs: a reset may register another one (a folder's reset
    // registered on first use), and the list may grow under the call.
    for (size_t i = 0; i < Resets().size(); ++i) {
        const std::function<void()> reset = Resets()[i];
        reset();
    }
}
