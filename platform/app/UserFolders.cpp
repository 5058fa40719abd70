/*
 * Works out the user's home, data and pictures folders from an environment reader that the caller
 * passes in. Home is the base the other two fall back on, and it asks the account database when
 * HOME gives nothing usable. An empty path means "not known", and it is tested before anything is
 * appended, since appending to it would give a relative path. PicturesFolder checks the disk,
 * while the data folder is returned whether or not it exists.
 */
#include "platform/app/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An environment value the rules accept: set, not empty, absolute.
fs::path Absolute(const UserFolders::Environment& env, const char* name) {
    const char* value = env(name);
    if (!value || !*value) return {};
    fs::path path(value);
    return path.is_absolute() ? path.lexically_normal() : fs::path{};
}

// A value of user-dirs.dirs: "$HOME/Pictures" or "/absolute/path", in double quotes.
fs::path UserDirsValue(const fs::path& file, const std::string& key, const fs::path& home) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Matches only at the very start of the line, so a commented or indented entry is skipped.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            // For "$HOME/Pictures" and /home/a, rest is "/Pictures". It is joined as text because
            // path's operator/ would drop the home part before an absolute right-hand side.
            const std::string rest = value.substr(5);
            return (home.string() + rest);
        }
        const fs::path path(value);
        // A relative value is passed over and reading goes on, so the first usable line wins.
        if (path.is_absolute()) return path;
    }
    return {};
}

} // namespace

namespace UserFolders {

Environment ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

fs::path Home(const Environment& env) {
    if (fs::path home = Absolute(env, "HOME"); !home.empty()) return home;
    // The record belongs to the C library and a later lookup may overwrite it, so pw_dir is copied
    // into a path at once.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
        const fs::path dir(account->pw_dir);
        if (dir.is_absolute()) return dir.lexically_normal();
    }
    return {};
}

fs::path DefaultDataFolder(const Environment& env) {
    if (fs::path base = Absolute(env, "XDG_DATA_HOME"); !base.empty()) return base / "veldrano";
    const fs::path home = Home(env);
    return home.empty() ? fs::path{} : home / ".local" / "share" / "veldrano";
}

fs::path PicturesFolder(const Environment& env) {
    const fs::path home = Home(env);
    fs::path pictures = Absolute(env, "XDG_PICTURES_DIR");
    if (pictures.empty()) {
        fs::path config = Absolute(env, "XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = home / ".config";
        if (!config.empty()) pictures = UserDirsValue(config / "user-dirs.dirs", "XDG_PICTURES_DIR", home);
    }
    if (pictures.empty() && !home.empty()) pictures = home / "Pictures";
    pictures = pictures.lexically_normal();
    // Normalising "$HOME/" keeps the trailing slash, and that path does not compare equal to home,
    // hence the second comparison with home / "".
    if (pictures.empty() || pictures == home || pictures == home / "") return {};
    std::error_code ec;
    return fs::is_directory(pictures, ec) ? pictures : fs::path{};
}

} // namespace UserFolders
