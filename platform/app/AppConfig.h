#pragma once
#include <filesystem>
#include <string>

// Settings set up with the app: compiled-in defaults, each overridable by the same-named key of
// "settings.json" in the data folder. Add a setting with one line in the list below; its JSON key
// is the field name and its JSON type must match the field's. "multisampling": samples of the
// window's frames (0 off, e.g. 4), or -1 to choose by renderer (on for a GPU, off in software).
#define VELDRANO_APP_CONFIG_FIELDS(X)                                                                        \
    X(std::string, identifier, "com.veldrano.game")                                                          \
    X(std::string, configUrl, "")                                                                            \
    X(bool, offline, false)                                                                                  \
    X(int, multisampling, -1)                                                                                \
    X(std::string, adNetworks, "")                                                                           \
    X(bool, gamesServiceSignInFails, false)                                                                  \
    X(bool, desktopNotifications, true)

// The app's settings, each with its compiled-in default (see the list above).
struct AppConfig {
#define VELDRANO_APP_CONFIG_DECLARE(type, name, fallback) type name = fallback;
    VELDRANO_APP_CONFIG_FIELDS(VELDRANO_APP_CONFIG_DECLARE)
#undef VELDRANO_APP_CONFIG_DECLARE

    static AppConfig& Get();
    // Back to the defaults, then applies dataDir/settings.json when there is one. Unknown keys are
    // ignored; a malformed file or a value of the wrong type is logged and leaves the default, and
    // so is anything but a regular file of at most kMaxSettingsBytes (it is not read).
    static void Load(const std::filesystem::path& dataDir);
    static constexpr size_t kMaxSettingsBytes = size_t{256} << 10;
    static void Reset();
};
