#include "ads/RotationOrder.h"

#include <cstddef>

int RotationOrder::NetworkAt(const std::vector<int>* order, int turn) {
    if (!order || turn < 0 || turn >= static_cast<int>(order->size())) return -1;
    return (*order)[static_cast<size_t>(turn)];
}

int RotationOrder::Next(int turn, const std::vector<int>* order) {
    const int length = order ? static_cast<int>(order->size()) : 0;
    return turn < length - 1 ? turn + 1 : 0;
}
