#include "platform/app/Host.h"

#include <SDL.h>
#include <emscripten.h>

// The JavaScript inside EM_ASM is kept as written: clang-format would break its operators.
// clang-format off
namespace Host {

std::filesystem::path DefaultDataFolder(const UserFolders::Environment&) {
    char* prefPath = SDL_GetPrefPath("veldrano", "veldrano");
    if (!prefPath) return {};
    std::filesystem::path folder = prefPath;
    SDL_free(prefPath);
    return folder;
}

RuntimePlatform Platform() {
    return RuntimePlatform::WebGL;
}

NetworkReachability SystemReachability() {
    const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<std::filesystem::path> ResourceRoots() {
    return {"/assets"};
}

// The page ends the run; a browser tab gets no signals.
void CatchCloseSignals() {}
const char* TakeCloseSignal() {
    return nullptr;
}

bool KeepsWindowSize() {
    return false;
}

void OfferFile(const std::filesystem::path& file) {
    const std::string path = file.string();
    EM_ASM({
        const path = UTF8ToString($0);
        const blob = new Blob([FS.readFile(path)], { type: 'image/png' });
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = path.split('/').pop();
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }, path.c_str());
}

int Exit(int code) {
    EM_ASM({ if (Module.veldranoExited) Module.veldranoExited($0); }, code);
    return code;
}

} // namespace Host
// clang-format on
