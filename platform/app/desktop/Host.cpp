#include "platform/app/Host.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>

#include <system_error>

#include "platform/app/UserFolders.h"

namespace {
volatile sig_atomic_t closeSignal = 0;

void OnCloseSignal(int signal) {
    closeSignal = signal;
}

bool IsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t host = ntohl(v4->sin_addr.s_addr);
        return (host >> 16) != 0xA9FE; // 169.254.0.0/16 is link-local
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    // Other families, such as link-layer entries, do not count as a connection.
    return false;
}

NetworkReachability FromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // An interface may be listed without an address, so the null test must come before
        // IsRoutable, which dereferences it.
        if (!i->ifa_addr || !(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (IsRoutable(i->ifa_addr)) {
            result = NetworkReachability::ReachableViaLocalAreaNetwork;
            // Leaves by break, not return, so that the list is still freed below.
            break;
        }
    }
    freeifaddrs(list);
    return result;
}
} // namespace

namespace Host {

void CatchCloseSignals() {
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default once caught: a second signal ends a close that hangs.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

const char* TakeCloseSignal() {
    const int signal = closeSignal;
    closeSignal = 0;
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return nullptr;
    }
}

std::filesystem::path DefaultDataFolder(const UserFolders::Environment& env) {
    return UserFolders::DefaultDataFolder(env);
}

RuntimePlatform Platform() {
    return RuntimePlatform::LinuxPlayer;
}

NetworkReachability SystemReachability() {
    return FromInterfaces();
}

std::vector<std::filesystem::path> ResourceRoots() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path folder = exe.parent_path();
    // Normalising folds the ".." away: from /usr/bin, a relative part of ../share/x gives
    // /usr/share/x.
    return {folder / "assets", (folder / VELDRANO_DATA_FROM_BINDIR).lexically_normal()};
}

bool CanQuit() {
    return true;
}

bool ArrivesLater(std::string_view) {
    return false;
}

bool HasTouchScreen() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

bool ReducedMotion() {
    return false;
}

void GameOverShown() {}

ScreenInsets SafeAreaInsets() {
    return {};
}

void LanguageShown(std::string_view) {}

bool Vibrate(uint32_t) {
    return false;
}

bool CanVibrate() {
    return false;
}

bool Share(const std::string&, const std::string&) {
    return false;
}

bool KeepsWindowSize() {
    return true;
}

void OfferFile(const std::filesystem::path&) {}

int Exit(int code) {
    return code;
}

} // namespace Host
