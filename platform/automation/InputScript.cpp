#include "platform/automation/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/io/Files.h"
#include "platform/log/Excerpt.h"

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

std::optional<double> Number(const std::string& s) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

ScriptParseResult ParseInputScript(const std::string& text, const std::string& sourceName) {
    ScriptParseResult result;
    // An editor may start the file with a UTF-8 byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                              ? text.substr(kByteOrderMark.size())
                              : text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        result.events.clear();
        result.error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        const auto t = Number(w[0]);
        if (!t || *t < 0.0) return fail("expected a time in seconds, got '" + Excerpt(w[0]) + "'");
        e.seconds = *t;
        if (w.size() < 2) return fail("missing action after the time");
        const std::string& a = w[1];
        const size_t args = w.size() - 2;
        if (a == "tap") {
            e.action = ScriptEvent::Action::Tap;
            if (args == 2) {
                const auto x = Number(w[2]), y = Number(w[3]);
                if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1)
                    return fail("tap position must be two numbers in 0..1");
                e.x = static_cast<float>(*x);
                e.y = static_cast<float>(*y);
            } else if (args != 0) {
                return fail("tap takes no arguments or X Y");
            }
        } else if (a == "click") {
            if (args != 1) return fail("click takes one control name");
            e.action = ScriptEvent::Action::Click;
            e.name = w[2];
        } else if (a == "back") {
            if (args != 0) return fail("back takes no arguments");
            e.action = ScriptEvent::Action::Back;
        } else if (a == "key") {
            if (args != 1) return fail("key takes one key name");
            e.action = ScriptEvent::Action::Key;
            e.name = w[2];
            e.key = KeyCodeFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + Excerpt(w[2]) + "'");
        } else if (a == "type") {
            // Text for the input field that has the keyboard, one word (a code, a name).
            if (args != 1) return fail("type takes one word of text");
            e.action = ScriptEvent::Action::Type;
            e.name = w[2];
        } else {
            return fail("unknown action '" + Excerpt(a) + "'");
        }
        result.events.push_back(std::move(e));
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.seconds < b.seconds; });
    return result;
}

ScriptParseResult LoadInputScript(const std::filesystem::path& file) {
    const Files::Text read = Files::ReadRegular(file, kMaxInputScriptBytes);
    if (!read.ok) {
        ScriptParseResult r;
        r.error = file.string() + ": cannot read the input script: " + read.error;
        return r;
    }
    return ParseInputScript(read.text, file.filename().string());
}
