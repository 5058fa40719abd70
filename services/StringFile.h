#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// What one string file ("strings-<code>.xml") gives: the texts of its <string name="..." text="...">
// elements, by tag, found at any depth below the root <Resources>; the first element of a tag wins.
struct StringFileReading {
    bool wellFormed = false;
    std::string parseError; // the parser's words when it was not well-formed
    bool hasRoot = false;   // a <Resources> root was there (else there are no texts)
    std::unordered_map<std::string, std::string> texts;
};

// Reads a string file's bytes; nothing else is touched.
StringFileReading ReadStringFile(std::string_view bytes);
