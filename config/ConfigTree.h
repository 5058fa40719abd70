#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How the parsing of a configuration document's text went.
struct ConfigParse {
    bool wellFormed = false;
    std::string description; // the parser's words when it was not well-formed
    // Where the parser stopped, in its UTF-8 copy of the text: the text's own byte when it was UTF-8
    // already, one past its end when it ended too soon.
    size_t offset = 0;
};

// One configuration document's XML tree: the items under its root element <myadscontroler>. Text
// that is not well-formed leaves what the parser kept before its error.
class ConfigTree {
  public:
    ConfigTree();
    ~ConfigTree();
    ConfigTree(const ConfigTree&) = delete;
    ConfigTree& operator=(const ConfigTree&) = delete;

    // Replaces the tree with the text's.
    ConfigParse Parse(std::string_view text);
    // Empties the tree: every item is then missing.
    void Clear();
    // The attribute of the root's first child element of that name; nullopt when either is absent.
    std::optional<std::string> Attribute(const char* element, const char* attribute) const;

  private:
    struct Xml;
    std::unique_ptr<Xml> xml_;
};
