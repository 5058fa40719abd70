#pragma once
#include <optional>
#include <string>

// The app store's addresses: this game's details page, the share link, the store app's own link and
// the makers' developer page. Settings of the ads hub's composition; the store app's deep link
// opens as the store's web page on a platform without the store app.
struct StoreLinks {
    // The store's web address up to its query, and the store app's deep-link scheme.
    std::string webDetails = "https://store.veldrano.example/store/apps/details?id=";
    std::string webDeveloper = "https://store.veldrano.example/store/apps/developer?id=";
    std::string appScheme = "market://details?id=";
    std::string developerAccount = "Veldrano+Games";

    std::string StorePage(const std::string& appId) const { return webDetails + appId; }
    // The page a shared text points at: the same details page, over https like every page we name.
    std::string ShareLink(const std::string& appId) const { return webDetails + appId; }
    std::string StoreAppLink(const std::string& appId) const { return appScheme + appId; }
    std::string DeveloperPage() const { return webDeveloper + developerAccount; }
    // The web page for a store app link ("market://details?id=X" gives the details page of X); the
    // link itself when it is already a web address; nullopt for anything else.
    std::optional<std::string> WebPageFor(const std::string& link) const;
};
