#include "services/EventLog.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/WallClock.h"
#include "platform/automation/Trace.h"
#include "platform/log/JsonLinesFile.h"

namespace EventLog {
void Append(nlohmann::ordered_json line) {
    line["time"] = WallClock::FormatIso(WallClock::Now());
    Trace::Event("event", line);
    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) return;
    // The file is opened for each line: events are few, and none is lost to a crash.
    JsonLinesFile file(std::filesystem::path(folder) / kFileName);
    file.Append(line);
}
} // namespace EventLog
