/*
 * Keeps one process-wide settings object, built from the field list in the header. Load puts the
 * defaults back, reads and parses the file, then expands the list into one Apply call per field. A
 * failure on the way leaves defaults in place, so Get gives a complete object even when Load has
 * not run.
 */
#include "platform/app/AppConfig.h"

#include "platform/io/Files.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kFileName = "settings.json";

template <typename T>
void Apply(const nlohmann::json& root, const char* key, T& field, const std::string& source) {
    auto it = root.find(key);
    if (it == root.end()) return;
    try {
        // get converts between JSON number kinds, so 4.7 for an int field is stored as 4 without a
        // warning. A string there throws before the assignment, which leaves the field untouched.
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::Warning("Setting \"" + std::string(key) + "\" in " + source + " has the wrong type (" +
                     it->type_name() + "); the default is kept");
    }
}

} // namespace

AppConfig& AppConfig::Get() {
    static AppConfig config;
    return config;
}

void AppConfig::Reset() {
    Get() = AppConfig{};
}

void AppConfig::Load(const std::filesystem::path& dataDir) {
    Reset();
    const std::filesystem::path file = dataDir / kFileName;
    const Files::Text read = Files::ReadRegular(file, kMaxSettingsBytes);
    if (read.missing) return;
    if (!read.ok) {
        Log::Warning("Settings file " + file.string() + " cannot be read (" + read.error +
                     "); defaults are used");
        return;
    }
    const nlohmann::json root = nlohmann::json::parse(read.text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("Settings file " + file.string() + " is not a JSON object; defaults are used");
        return;
    }
    AppConfig& config = Get();
#define VELDRANO_APP_CONFIG_APPLY(type, name, fallback) Apply<type>(root, #name, config.name, file.string());
    VELDRANO_APP_CONFIG_FIELDS(VELDRANO_APP_CONFIG_APPLY)
#undef VELDRANO_APP_CONFIG_APPLY
}
