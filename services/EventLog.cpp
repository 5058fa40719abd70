#include "services/EventLog.h"

#include "platform/app/WallClock.h"
#include "platform/automation/Trace.h"
#include "platform/services/EventSink.h"

namespace EventLog {
void Append(nlohmann::ordered_json line) {
    line["time"] = WallClock::FormatIso(WallClock::Now());
    Trace::Event("event", line);
    EventSink::Current().Record(line);
}
} // namespace EventLog
