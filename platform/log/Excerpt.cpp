/*
 * Cuts to maxChars bytes, then masks byte by byte; the dots come on top, so 40 can give 43.
 */
#include "platform/log/Excerpt.h"

std::string Excerpt(std::string_view text, size_t maxChars) {
    const bool cut = text.size() > maxChars;
    std::string result(text.substr(0, maxChars));
    for (char& c : result) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) c = '?';
    }
    if (cut) result += "...";
    return result;
}
