#pragma once
// Reading JSON-lines texts: traces of headless runs, event logs.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

// Every line of a JSON-lines text, parsed.
inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}
