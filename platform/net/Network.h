#pragma once

// Whether the game may use the network at all. On the desktop no probe is made (a probe could
// block): reachable unless --offline or the "offline" setting says otherwise.
namespace Network {
bool Reachable();
} // namespace Network
