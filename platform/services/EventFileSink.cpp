#include "platform/services/EventFileSink.h"

#include <filesystem>
#include <string>

#include "platform/app/Application.h"
#include "platform/log/JsonLinesFile.h"

void EventFileSink::Record(const nlohmann::ordered_json& event) {
    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) return;
    JsonLinesFile file(std::filesystem::path(folder) / kFileName);
    file.Append(event);
}
