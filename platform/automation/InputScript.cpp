/*
 * Turns script text into a list of timed input events, or into one error message that names the
 * source and line. LoadInputScript reads the file and hands its text to ParseInputScript, which
 * splits each line into words, checks them against the action's arguments and sorts the result by
 * time. Parsing stops at the first bad line.
 */
#include "platform/automation/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
// Splits on any whitespace, so indentation and the carriage return of a CRLF line disappear, and
// no argument can contain a space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

// The whole word must be a finite number: "1.5" passes, while "1.5s", "+1", "inf" and "nan" give
// nullopt. from_chars ignores the locale, so the decimal separator is a point on every machine.
std::optional<double> Number(const std::string& s) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

ScriptParseResult ParseInputScript(const std::string& text, const std::string& sourceName) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Drops the events parsed so far, so a failed result holds no half of a script. lineNo is
    // captured by reference and therefore names the line being parsed.
    auto fail = [&](const std::string& why) {
        result.events.clear();
        result.error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A comment may follow an event on the same line. The cut comes before the split into
        // words, so '#' cannot be part of a name or of typed text.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        const auto t = Number(w[0]);
        if (!t || *t < 0.0) return fail("expected a time in seconds, got '" + w[0] + "'");
        e.seconds = *t;
        if (w.size() < 2) return fail("missing action after the time");
        const std::string& a = w[1];
        // Counts the words after time and action: "0.5 tap 0.2 0.8" has four words, so args is 2.
        const size_t args = w.size() - 2;
        if (a == "tap") {
            e.action = ScriptEvent::Action::Tap;
            // Without a position the event keeps its defaults of 0.5 and 0.5, the middle of the
            // screen.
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
            // Resolved here so that a misspelled key fails at load time and not in the middle of a
            // run.
            e.key = KeyCodeFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + w[2] + "'");
        } else if (a == "type") {
            // Text for the input field that has the keyboard, one word (a code, a name).
            if (args != 1) return fail("type takes one word of text");
            e.action = ScriptEvent::Action::Type;
            e.name = w[2];
        } else {
            return fail("unknown action '" + a + "'");
        }
        result.events.push_back(std::move(e));
    }
    // Lines may be written in any order, but ScriptPlayer walks the list forward only and needs it
    // sorted. Stability keeps events with equal times in script order.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.seconds < b.seconds; });
    return result;
}

ScriptParseResult LoadInputScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScriptParseResult r;
        r.error = file.string() + ": cannot read the input script";
        return r;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return ParseInputScript(s.str(), file.filename().string());
}
