#include "platform/automation/Trace.h"

#include <fstream>

#include "platform/engine/Time.h"

namespace {
std::ofstream& Out() {
    static std::ofstream out;
    return out;
}
bool writing = false; // a log line raised while writing is not traced again
} // namespace

namespace Trace {
bool Open(const std::filesystem::path& file, std::string* error) {
    Out().open(file, std::ios::binary | std::ios::trunc);
    if (!Out()) {
        if (error) *error = "cannot write the trace file " + file.string();
        return false;
    }
    return true;
}

void Close() {
    if (Out().is_open()) Out().close();
}

bool IsOpen() {
    return Out().is_open();
}

void Event(const std::string& name, nlohmann::ordered_json fields) {
    if (!Out().is_open() || writing) return;
    writing = true;
    nlohmann::ordered_json line;
    line["event"] = name;
    for (auto& [k, v] : fields.items())
        line[k] = v;
    line["frame"] = Time::frameCount();
    line["time"] = Time::realtimeSinceStartup();
    Out() << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    Out().flush();
    writing = false;
}
} // namespace Trace
