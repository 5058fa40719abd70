#include "promotion/VersionOrder.h"

#include <algorithm>

namespace VersionOrder {
std::optional<std::vector<long>> Parse(std::string_view version) {
    std::vector<long> parts;
    long value = 0;
    size_t digits = 0;
    for (const char c : version) {
        if (c >= '0' && c <= '9') {
            // Nine digits a part keep every value in range.
            if (++digits > 9) return std::nullopt;
            value = value * 10 + (c - '0');
        } else if (c == '.' && digits > 0) {
            parts.push_back(value);
            value = 0;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    parts.push_back(value);
    return parts;
}

std::optional<int> Compare(std::string_view a, std::string_view b) {
    const auto pa = Parse(a), pb = Parse(b);
    if (!pa || !pb) return std::nullopt;
    const size_t n = std::max(pa->size(), pb->size());
    for (size_t i = 0; i < n; ++i) {
        const long x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
} // namespace VersionOrder
