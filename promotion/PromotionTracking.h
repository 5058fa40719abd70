#pragma once
#include "services/Tracking.h"

// The promotion's clicks and redemptions, sent on to the attribution sink.
struct PromotionTracking {
    static void Track(TrackingEvent event);
};
