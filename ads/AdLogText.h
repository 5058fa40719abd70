#pragma once
#include <string>

// How the ads layer writes values into its log lines: a number as the shortest text that reads
// back as the same float ("6", "0.5", "7.6923075"), a flag as "True" or "False".
namespace AdLogText {
std::string Number(float value);
const char* Flag(bool value);
} // namespace AdLogText
