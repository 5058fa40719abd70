#include "platform/app/InstalledApps.h"

#include "platform/engine/ProcessReset.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] { Platform::appInstalledOverride = {}; });
    return true;
}();
} // namespace

namespace Platform {
bool AppInstalled(const std::string& bundleId) {
    (void)kRegistered;
    if (appInstalledOverride) return appInstalledOverride(bundleId);
    // A desktop has no package manager of store apps to ask.
    return false;
}
} // namespace Platform
