#include "platform/net/Network.h"

#include "platform/app/Application.h"

namespace Network {
bool Reachable() {
    // The offline switches make the platform report the network unreachable at once.
    return !Application::offline();
}
} // namespace Network
