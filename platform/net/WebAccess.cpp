#include "platform/net/WebAccess.h"

#include <cctype>

// The parts of web access every implementation shares.
namespace WebAccess {
bool IsAllowedUrl(const std::string& url, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    size_t rest = 0;
    if (url.rfind("https://", 0) == 0)
        rest = 8;
    else if (url.rfind("http://", 0) == 0)
        rest = 7;
    else
        return fail("only http and https addresses are fetched");
    if (rest >= url.size() || url[rest] == '/' || url[rest] == ':' || url[rest] == '?' || url[rest] == '#')
        return fail("the address has no host");
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return fail("the address holds a blank or a control");
    return true;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.size() > 200) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '.' || c == '_' || c == '-') || u >= 0x80) return false;
    }
    return true;
}
} // namespace WebAccess
