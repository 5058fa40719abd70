#include "promotion/PromotionTracking.h"

void PromotionTracking::Track(TrackingEvent event) {
    if (AdsHub::onTrackingEvent) AdsHub::onTrackingEvent(event, 0);
}
