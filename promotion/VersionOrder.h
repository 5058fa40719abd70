#pragma once
#include <optional>
#include <string_view>
#include <vector>

// Dotted version numbers ("1.10.2") compared as numbers, part by part; missing parts count as 0,
// so "1.2" and "1.2.0" are the same version.
namespace VersionOrder {
// The parts of a version; nullopt unless it is digits separated by single dots.
std::optional<std::vector<long>> Parse(std::string_view version);
// -1, 0 or 1 as a is older, the same or newer than b; nullopt when either does not parse.
std::optional<int> Compare(std::string_view a, std::string_view b);
} // namespace VersionOrder
