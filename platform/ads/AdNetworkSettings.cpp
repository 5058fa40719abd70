/*
 * Parses the text option for the simulated networks and applies it to their settings table. The
 * text is split at semicolons into groups, each group at its colon into an index and a list, and
 * the list at commas into key and number pairs. Values are written to a copy of the table, which
 * replaces the caller's only when the whole text has parsed. The first problem stops the work and
 * becomes the error message.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <charconv>
#include <cmath>

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool ParseNumber(std::string_view text, float& out) {
    text = Trim(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so the end check rejects "0.5s"; it
    // also accepts "inf" and "nan", which the last test refuses.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Returns false so that callers can report and leave in one statement; error may be null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// One "INDEX:key=value,key=value" group.
bool ApplyGroup(std::string_view group, AdNetworkSettingsTable& table, std::string* error) {
    const size_t colon = group.find(':');
    if (colon == std::string_view::npos)
        return Fail(error, "ad network settings \"" + std::string(group) + "\": expected INDEX:key=value");
    const std::string_view indexText = Trim(group.substr(0, colon));
    int index = -1;
    const auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // An empty index, trailing characters as in "1x", and anything outside 0 to 2 are all refused.
    if (ec != std::errc() || ptr != indexText.data() + indexText.size() || index < 0 ||
        index >= kAdNetworkCount)
        return Fail(error, "ad network settings: no network \"" + std::string(indexText) + "\" (0 to " +
                               std::to_string(kAdNetworkCount - 1) + ")");
    AdNetworkSettings& n = table[static_cast<size_t>(index)];
    std::string_view rest = group.substr(colon + 1);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view pair = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // Empty pairs are skipped, so a trailing comma or a group with nothing after its colon is
        // accepted.
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string_view key = Trim(pair.substr(0, eq));
        float value = 0.0f;
        // The missing "=" must be tested first: npos + 1 wraps to 0, and the whole pair would be
        // parsed as the number.
        if (eq == std::string_view::npos || !ParseNumber(pair.substr(eq + 1), value))
            return Fail(error, "ad network settings \"" + std::string(pair) + "\": expected key=number");
        if (key == "fill") {
            if (value < 0.0f || value > 1.0f)
                return Fail(error, "ad network settings: fill " + std::string(pair.substr(eq + 1)) +
                                       " is not between 0 and 1");
            // A key given twice keeps its last value.
            n.fill = value;
        } else if (key == "delay" || key == "video") {
            if (value < 0.0f)
                return Fail(error, "ad network settings: " + std::string(key) + " must not be negative");
            (key == "delay" ? n.delay : n.videoSeconds) = value;
        } else {
            return Fail(error,
                        "ad network settings: unknown key \"" + std::string(key) + "\" (fill, delay, video)");
        }
    }
    return true;
}
} // namespace

bool ApplyAdNetworkOption(std::string_view option, AdNetworkSettingsTable& table, std::string* error) {
    // With "0:fill=0.5;7:delay=1" the first group changes only this copy, and the second fails, so
    // the caller's fill is unchanged.
    AdNetworkSettingsTable result = table;
    while (!option.empty()) {
        const size_t semi = option.find(';');
        const std::string_view group = Trim(option.substr(0, semi));
        option = semi == std::string_view::npos ? std::string_view{} : option.substr(semi + 1);
        if (group.empty()) continue;
        if (!ApplyGroup(group, result, error)) return false;
    }
    // Reached also for an empty option, which succeeds and changes nothing.
    table = result;
    return true;
}
