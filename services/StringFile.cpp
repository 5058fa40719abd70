#include "services/StringFile.h"

#include <pugixml.hpp>

namespace {
// Every element below root in document order, without recursion: a file's depth never reaches the
// stack.
void CollectStrings(const pugi::xml_node& root, std::unordered_map<std::string, std::string>& out) {
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        const bool element = node.type() == pugi::node_element;
        if (element && std::string_view(node.name()) == "string") {
            // The first element of a tag wins.
            out.emplace(node.attribute("name").value(), node.attribute("text").value());
        }
        if (element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // On to the next sibling of this node or of the nearest ancestor that has one.
        while (node != root && !node.next_sibling())
            node = node.parent();
        if (node != root) node = node.next_sibling();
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
