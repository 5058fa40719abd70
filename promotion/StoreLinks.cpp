#include "promotion/StoreLinks.h"

std::optional<std::string> StoreLinks::WebPageFor(const std::string& link) const {
    if (link.rfind(appScheme, 0) == 0) {
        const std::string id = link.substr(appScheme.size());
        if (id.empty()) return std::nullopt;
        return StorePage(id);
    }
    if (link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0) return link;
    return std::nullopt;
}
