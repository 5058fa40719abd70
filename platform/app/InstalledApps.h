#pragma once
#include <functional>
#include <string>

// Whether another app is installed on the device. The desktop has no such register of apps: the
// answer there is always false, so every promoted game is promoted.
namespace Platform {
bool AppInstalled(const std::string& bundleId);
// Tests: answers in place of the platform (a process reset removes it).
inline std::function<bool(const std::string& bundleId)> appInstalledOverride;
} // namespace Platform
