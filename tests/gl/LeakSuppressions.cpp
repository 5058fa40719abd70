// Under LeakSanitizer: the GL driver and the desktop bus keep a few allocations until the process
// ends, and the driver is unloaded before the leak check runs, which would hide where they came
// from. Keep the driver libraries mapped and leave their allocations out of the report; leaks in
// our own code are still reported.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier): LSan's hook
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGL.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n";
}

namespace {
const bool driversPinned = [] {
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0", "swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE | RTLD_GLOBAL);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE | RTLD_GLOBAL);
    return true;
}();
} // namespace
