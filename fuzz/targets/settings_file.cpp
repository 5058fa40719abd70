// The settings file of the data folder: any bytes leave either the file's settings or the
// defaults, with at most a few warnings, and never take the game down.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/app/AppConfig.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CaptureLog();
    {
        std::ofstream out(fuzz::ScratchFolder() / "settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    AppConfig::Load(fuzz::ScratchFolder());
    const AppConfig& config = AppConfig::Get();
    // Reading every setting touches whatever the loader left in them.
    volatile size_t touched = config.identifier.size() + config.configUrl.size() + (config.offline ? 1 : 0);
    (void)touched;
    return 0;
}
