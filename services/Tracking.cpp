#include "services/Tracking.h"

namespace {
Tracking::Receiver& TheReceiver() {
    static Tracking::Receiver receiver;
    return receiver;
}
} // namespace

void Tracking::SetReceiver(Receiver receiver) {
    TheReceiver() = std::move(receiver);
}

bool Tracking::HasReceiver() {
    return static_cast<bool>(TheReceiver());
}

void Tracking::Send(TrackingEvent event, int level) {
    if (const Receiver& r = TheReceiver()) r(event, level);
}

void Tracking::Reset() {
    TheReceiver() = {};
}
