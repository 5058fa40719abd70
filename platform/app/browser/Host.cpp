#include "platform/app/Host.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

// The JavaScript inside EM_ASM is kept as written: clang-format would break its operators.
// clang-format off
namespace Host {

std::filesystem::path DefaultDataFolder(const UserFolders::Environment&) {
    // SDL allocates this string: it is copied into the path before SDL_free, and null gives an
    // empty path.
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
    // Where no navigator object exists, the answer is online.
    const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<std::filesystem::path> ResourceRoots() {
    return {"/assets"};
}

bool CanQuit() {
    return false;
}

bool ArrivesLater(std::string_view relative) {
    const std::string name(relative);
    return EM_ASM_INT({ return Module.veldranoArrivesLater && Module.veldranoArrivesLater(UTF8ToString($0)) ? 1 : 0; },
                      name.c_str()) != 0;
}

bool HasTouchScreen() {
    // Asked for every text: once per page is enough.
    static const bool touch = EM_ASM_INT({
        return navigator.maxTouchPoints > 0 || (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches) ? 1 : 0;
    }) != 0;
    return touch;
}

bool ReducedMotion() {
    return EM_ASM_INT({
        return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    }) != 0;
}

void GameOverShown() {
    EM_ASM({ if (Module.veldranoGameOver) Module.veldranoGameOver(); });
}

ScreenInsets SafeAreaInsets() {
    // The page measures env(safe-area-inset-*) into Module.veldranoInsets: left, top, right, bottom.
    const auto side = [](int i) {
        return static_cast<float>(EM_ASM_DOUBLE({
            const v = Module.veldranoInsets ? Module.veldranoInsets()[$0] : 0;
            return Number.isFinite(v) && v > 0 ? v : 0;
        }, i));
    };
    return {side(0), side(1), side(2), side(3)};
}

void LanguageShown(std::string_view code) {
    const std::string text(code);
    EM_ASM({ if (Module.veldranoLanguage) Module.veldranoLanguage(UTF8ToString($0)); }, text.c_str());
}

bool Vibrate(uint32_t milliseconds) {
    return EM_ASM_INT({
        return typeof navigator.vibrate === 'function' && navigator.vibrate($0) ? 1 : 0;
    }, milliseconds) != 0;
}

bool CanVibrate() {
    return EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}

bool Share(const std::string& subject, const std::string& text) {
    // The page's hook (page.js): true when the browser has a share sheet that takes the text.
    return EM_ASM_INT({
        return Module.veldranoShare && Module.veldranoShare(UTF8ToString($0), UTF8ToString($1)) ? 1 : 0;
    }, subject.c_str(), text.c_str()) != 0;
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
    // The blob holds its own copy of the bytes. Its URL stays alive for ten seconds so that the
    // download can begin before it is revoked.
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
    // The page's hook is optional; without it the code is just returned.
    EM_ASM({ if (Module.veldranoExited) Module.veldranoExited($0); }, code);
    return code;
}

} // namespace Host
// clang-format on
