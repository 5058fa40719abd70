#include "platform/app/AppConfig.h"

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace {

constexpr const char* kFileName = "settings.json";

template <typename T>
void Apply(const nlohmann::json& root, const char* key, T& field, const std::string& source) {
    auto it = root.find(key);
    if (it == root.end()) return;
    try {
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
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        Log::Warning("Settings file " + file.string() + " cannot be read; defaults are used");
        return;
    }
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("Settings file " + file.string() + " is not a JSON object; defaults are used");
        return;
    }
    AppConfig& config = Get();
#define VELDRANO_APP_CONFIG_APPLY(type, name, fallback) Apply<type>(root, #name, config.name, file.string());
    VELDRANO_APP_CONFIG_FIELDS(VELDRANO_APP_CONFIG_APPLY)
#undef VELDRANO_APP_CONFIG_APPLY
}
