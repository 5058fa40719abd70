#include "config/ConfigValueForms.h"

#include "platform/io/Digits.h"

namespace ConfigValueForms {
bool Flag(std::string_view value) {
    return value == "1";
}

std::vector<std::string> CommaList(std::string_view value) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        out.emplace_back(
            value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<std::vector<int>> UnderscoreNumbers(std::string_view value) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t cut = value.find('_', start);
        items.emplace_back(
            value.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return Digits::StringArrayToIntArray(items);
}

std::optional<std::vector<int>> DigitString(std::string_view value) {
    if (value.empty()) return std::nullopt;
    return Digits::StringToIntArray(value);
}

std::string BeforeFirstUnderscore(std::string_view value) {
    return std::string(value.substr(0, value.find('_')));
}

std::string ResolveAgainst(std::string_view documentUrl, std::string_view address) {
    if (address.empty() || address.find("://") != std::string_view::npos || documentUrl.empty())
        return std::string(address);
    const size_t schemeEnd = documentUrl.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(address);
    const size_t hostStart = schemeEnd + 3;
    const size_t pathStart = documentUrl.find('/', hostStart);
    if (address.front() == '/') {
        // From the server's root.
        return std::string(documentUrl.substr(0, pathStart)) + std::string(address);
    }
    std::string_view base = documentUrl.substr(0, documentUrl.find_first_of("?#"));
    const size_t lastSlash = base.rfind('/');
    if (pathStart == std::string_view::npos || lastSlash < pathStart)
        return std::string(base) + "/" + std::string(address);
    return std::string(base.substr(0, lastSlash + 1)) + std::string(address);
}
} // namespace ConfigValueForms
