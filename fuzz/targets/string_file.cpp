// The string files of the languages: any bytes give either the parser's refusal or the texts of
// every <string> element below the root <Resources>, by tag, the first of a tag winning, with
// nothing else read and no text made up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "services/StringFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StringFileReading read = ReadStringFile(bytes);
    fuzz::Expect(read.wellFormed == read.parseError.empty(), "a refusal says why");
    if (!read.hasRoot) {
        fuzz::Expect(read.texts.empty(), "texts come only from below the root");
        return 0;
    }
    fuzz::Expect(read.wellFormed, "only a well-formed file has texts");

    // The same file walked by the parser's own path query, in document order.
    pugi::xml_document doc;
    fuzz::Expect(static_cast<bool>(doc.load_buffer(data, size)), "the file parses again");
    std::unordered_set<std::string> seen;
    for (const pugi::xpath_node& n : doc.select_nodes("/Resources[1]//string")) {
        const pugi::xml_node e = n.node();
        const std::string tag = e.attribute("name").value();
        if (!seen.insert(tag).second) continue;
        const auto it = read.texts.find(tag);
        fuzz::Expect(it != read.texts.end(), "every tag is read");
        fuzz::Expect(it->second == e.attribute("text").value(), "a tag's first element gives its text");
    }
    fuzz::Expect(seen.size() == read.texts.size(), "no tag is made up");
    return 0;
}
