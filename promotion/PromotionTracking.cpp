#include "promotion/PromotionTracking.h"

void PromotionTracking::Track(TrackingEvent event) {
    Tracking::Send(event);
}
