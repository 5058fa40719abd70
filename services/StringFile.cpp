#include "services/StringFile.h"

#include <pugixml.hpp>

namespace {
void CollectStrings(const pugi::xml_node& node, std::unordered_map<std::string, std::string>& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "string") {
            // The first element of a tag wins.
            out.emplace(child.attribute("name").value(), child.attribute("text").value());
        }
        CollectStrings(child, out);
    }
}
} // namespace

StringFileReading ReadStringFile(std::string_view bytes) {
    StringFileReading out;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    out.wellFormed = static_cast<bool>(parsed);
    if (!out.wellFormed) {
        out.parseError = parsed.description();
        return out;
    }
    const pugi::xml_node root = doc.child("Resources");
    out.hasRoot = static_cast<bool>(root);
    if (root) CollectStrings(root, out.texts);
    return out;
}
