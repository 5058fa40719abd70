#include "services/ServicesState.h"

#include "platform/engine/ProcessReset.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "services/GamesService.h"
#include "services/Localization.h"

namespace ServicesState {
void EnsureResetRegistered() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterProcessReset(Reset);
}

void Reset() {
    GamesService::ResetStatics();
    AnalyticsEvents::ResetStatics();
    AttributionEvents::ResetStatics();
    Localization::ResetStatics();
}
} // namespace ServicesState
