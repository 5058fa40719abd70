#include "ads/InstalledApps.h"

namespace Platform {
bool AppInstalled(const std::string& bundleId) {
    // A desktop has no package manager of store apps to ask.
    (void)bundleId;
    return false;
}
} // namespace Platform
