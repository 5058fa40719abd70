#include "platform/log/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (file_.empty()) return false;
    // Outside text in an event (a code, a name) is escaped by the dump: one line stays one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    const uintmax_t size = fs::file_size(file_, ec);
    if (!ec && size > 0 && size + text.size() > maxBytes_) {
        fs::path older = file_;
        older += ".1";
        fs::rename(file_, older, ec);
    }
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text;
    out.flush();
    if (out) return true;
    if (!reported_) {
        reported_ = true;
        Log::Error("Cannot write the event file " + file_.string());
    }
    return false;
}
