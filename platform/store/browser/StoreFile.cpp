#include "platform/store/StoreFile.h"

#include <emscripten.h>

namespace StoreFile {

const char* JournalMode() {
    return "MEMORY";
}

// The JavaScript inside EM_ASM is kept as written: clang-format would break its operators.
// clang-format off
void Committed(const std::filesystem::path& file) {
    const std::string path = file.string();
    EM_ASM({ if (Module.veldranoStoreChanged) Module.veldranoStoreChanged(UTF8ToString($0)); }, path.c_str());
}
// clang-format on

} // namespace StoreFile
