#include "config/ConfigTree.h"

#include <pugixml.hpp>

namespace {
constexpr const char* kRoot = "myadscontroler";
}

struct ConfigTree::Xml {
    pugi::xml_document doc;
};

ConfigTree::ConfigTree() : xml_(std::make_unique<Xml>()) {}
ConfigTree::~ConfigTree() = default;

ConfigParse ConfigTree::Parse(std::string_view text) {
    xml_->doc.reset();
    const pugi::xml_parse_result parsed = xml_->doc.load_buffer(text.data(), text.size());
    ConfigParse out;
    out.wellFormed = static_cast<bool>(parsed);
    if (!out.wellFormed) out.description = parsed.description();
    out.offset = static_cast<size_t>(parsed.offset);
    return out;
}

void ConfigTree::Clear() {
    xml_->doc.reset();
}

std::optional<std::string> ConfigTree::Attribute(const char* element, const char* attribute) const {
    const pugi::xml_attribute a = xml_->doc.child(kRoot).child(element).attribute(attribute);
    if (!a) return std::nullopt;
    return std::string(a.value());
}
