#include "platform/io/Digits.h"

#include <charconv>
#include <cmath>

namespace {
std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Decodes one UTF-8 codepoint at s[i], advancing i; a broken sequence counts as its first byte.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + extra >= s.size()) extra = 0;
    char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            extra = 0;
            cp = lead;
            break;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += 1 + extra;
    return cp;
}
} // namespace

namespace Digits {
int CharToInt(char32_t c) {
    return static_cast<int>(c) - '0';
}

char IntToChar(int value, int index) {
    const std::string text = std::to_string(value);
    if (index < 0 || static_cast<size_t>(index) >= text.size()) return '\0';
    return text[static_cast<size_t>(index)];
}

std::vector<int> StringToIntArray(std::string_view text) {
    std::vector<int> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out.push_back(CharToInt(NextCodepoint(text, i)));
    return out;
}

std::vector<int> CharArrayToIntArray(std::span<const char> chars) {
    return StringToIntArray(std::string_view(chars.data(), chars.size()));
}

std::optional<std::vector<int>> StringArrayToIntArray(std::span<const std::string> texts) {
    std::vector<int> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) {
        const std::optional<int> v = ParseInt(t);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<int> ParseInt(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty() || s.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseDecimal(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty() || s.front() == '+') return std::nullopt;
    float value = 0.0f;
    // from_chars never consults the locale.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace Digits
