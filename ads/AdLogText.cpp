/*
 * Turns floats and flags into log text; std::to_chars ignores the locale, and a failed conversion
 * gives "0".
 */
#include "ads/AdLogText.h"

#include <charconv>

namespace AdLogText {
std::string Number(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}
} // namespace AdLogText
