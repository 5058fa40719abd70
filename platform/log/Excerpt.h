#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A short, printable excerpt of outside text for a message or a log line: bytes that are not
// printable ASCII become '?', and text past maxChars is cut with "...". A line built from it stays
// one line whatever the input held.
std::string Excerpt(std::string_view text, size_t maxChars = 40);
