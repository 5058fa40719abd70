#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value forms of the configuration documents' attributes.
namespace ConfigValueForms {
// On only when the value is exactly "1".
bool Flag(std::string_view value);
// Split at every ","; nothing trimmed, empty items kept ("a," gives "a" and "").
std::vector<std::string> CommaList(std::string_view value);
// Split at every "_", each item a decimal integer; nullopt when one is not ("1_4_5" gives 1, 4, 5).
std::optional<std::vector<int>> UnderscoreNumbers(std::string_view value);
// One number per character, its code minus that of '0' ("201" gives 2, 0, 1; nothing checked);
// nullopt when there is no character at all.
std::optional<std::vector<int>> DigitString(std::string_view value);
// The part before the first "_" (all of it when there is none).
std::string BeforeFirstUnderscore(std::string_view value);
// A picture address relative to its document is taken from the document's own folder; an
// absolute one (with a scheme) and an empty one stay as they are, as does any address when the
// document has no address.
std::string ResolveAgainst(std::string_view documentUrl, std::string_view address);
} // namespace ConfigValueForms
