#include "platform/store/StoreFile.h"

#include <emscripten.h>

namespace StoreFile {

const char* JournalMode() {
    return "MEMORY";
}

void Committed(const std::filesystem::path& file) {
    const std::string path = file.string();
    EM_ASM({ if (Module.veldranoStoreChanged) Module.veldranoStoreChanged(UTF8ToString($0)); }, path.c_str());
}

} // namespace StoreFile
