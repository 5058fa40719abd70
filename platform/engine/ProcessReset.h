#pragma once
#include <functional>

// Process-wide values (statics of the game) register how to return to their start state.
// Tests call ResetProcessState() between cases instead of relying on test order.
void RegisterProcessReset(std::function<void()> reset);
// Destroys every scene object, clears sequences and delayed calls, resets the clocks, input,
// random seed and physics contacts, then runs every registered reset.
void ResetProcessState();
