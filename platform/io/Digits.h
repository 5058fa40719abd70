#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Digit and number conversions of outside text: configuration values, typed codes.
namespace Digits {
// The character code minus that of '0': the digit's value for '0'..'9', unchecked otherwise.
int CharToInt(char32_t c);
// The character at `index` of the decimal text of `value` ('\0' past either end).
char IntToChar(int value, int index);
// One element per character (code minus 48): "2705" gives 2, 7, 0, 5; "a" gives 49. UTF-8 text
// counts codepoints, so a non-ASCII letter is one element too.
std::vector<int> StringToIntArray(std::string_view text);
std::vector<int> CharArrayToIntArray(std::span<const char> chars);
// Each text parsed as a decimal integer; nullopt when any one is not.
std::optional<std::vector<int>> StringArrayToIntArray(std::span<const std::string> texts);

// A decimal integer: optional blanks round an optional sign and digits, within int's range.
std::optional<int> ParseInt(std::string_view text);
// A decimal number in the fixed ("C") notation whatever the desktop's locale: "2.5" is 2.5
// everywhere. Blanks round it are allowed; infinities and NaN are not numbers here.
std::optional<float> ParseDecimal(std::string_view text);
} // namespace Digits
