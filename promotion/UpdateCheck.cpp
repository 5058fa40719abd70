#include "promotion/UpdateCheck.h"

#include <optional>
#include <string>

#include "config/RemoteConfig.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "promotion/VersionOrder.h"

bool UpdateCheck::UpToDate() {
    const std::string installed = Application::version();
    const std::string& live = RemoteConfig::liveVersion;
    Log::Debug("APK VERSION : ", installed, " : LIVE VERSION : ", live);
    if (const std::optional<int> order = VersionOrder::Compare(installed, live)) return *order >= 0;
    return installed == live;
}
