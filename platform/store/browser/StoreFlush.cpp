/*
 * Passes the committed file's path to the page's hook, doing nothing when the page defines none.
 */
#include "platform/store/StoreFlush.h"

#include <emscripten.h>

namespace StoreFlush {

void Committed(const std::filesystem::path& file) {
    const std::string path = file.string();
    EM_ASM({ if (Module.veldranoStoreChanged) Module.veldranoStoreChanged(UTF8ToString($0)); }, path.c_str());
}

} // namespace StoreFlush
