#include "platform/app/Host.h"

#include <emscripten.h>

namespace Host {

RuntimePlatform Platform() {
    return RuntimePlatform::WebGL;
}

NetworkReachability SystemReachability() {
    const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool KeepsWindowSize() {
    return false;
}

int Exit(int code) {
    EM_ASM({ if (Module.veldranoExited) Module.veldranoExited($0); }, code);
    return code;
}

} // namespace Host
