#include "platform/automation/Trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Time.h"
#include "platform/io/Files.h"

namespace {
struct State {
    int fd = -1;
    std::filesystem::path file;
    std::string error; // the first failure since Open
};
State& S() {
    static State state;
    return state;
}
bool writing = false; // a log line raised while writing is not traced again
} // namespace

namespace Trace {
bool Open(const std::filesystem::path& file, std::string* error) {
    Close();
    std::string reason;
    const int fd = Files::OpenForWriting(file, Files::Mode::Replace, Files::Links::Follow, &reason);
    if (fd < 0) {
        if (error) *error = "cannot write the trace file " + file.string() + ": " + reason;
        return false;
    }
    S() = {fd, file, {}};
    return true;
}

bool Close(std::string* error) {
    State& s = S();
    if (s.fd < 0) return true;
    if (::close(s.fd) != 0 && s.error.empty()) s.error = std::strerror(errno);
    s.fd = -1;
    if (s.error.empty()) return true;
    if (error) *error = "cannot write the trace file " + s.file.string() + ": " + s.error;
    return false;
}

bool IsOpen() {
    return S().fd >= 0 && S().error.empty();
}

void Event(const std::string& name, nlohmann::ordered_json fields) {
    if (!IsOpen() || writing) return;
    writing = true;
    nlohmann::ordered_json line;
    line["event"] = name;
    for (auto& [k, v] : fields.items())
        line[k] = v;
    line["frame"] = Time::frameCount();
    line["time"] = Time::realtimeSinceStartup();
    // One write per line: each line is in the file as soon as its event happens.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    Files::WriteAll(S().fd, text, &S().error);
    writing = false;
}
} // namespace Trace
