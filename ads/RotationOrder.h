#pragma once
#include <vector>

// Where a rotation stands over an order of network indices (the configuration's digits).
namespace RotationOrder {
// The network at a turn of an order; -1 for no turn yet, past the end of the order, or no order.
int NetworkAt(const std::vector<int>* order, int turn);
// The next turn: one further, back to 0 after the last.
int Next(int turn, const std::vector<int>* order);
} // namespace RotationOrder
