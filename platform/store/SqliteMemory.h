#pragma once
#include <cstdint>

// SQLite's memory for the process, set up before SQLite starts. The system's SQLite is built
// without lookaside memory, so every statement step would take its cursor and registers from the
// heap: small requests are served from fixed pools set aside once instead, and pages from a fixed
// page cache, so a preference write in steady play takes nothing from the heap. Requests the
// pools cannot hold go to the heap as before.
namespace SqliteMemory {

// Installs the pools and the page cache; does nothing once done, or when SQLite has already
// started (then it keeps its own allocator). True when the pools serve SQLite.
bool Install();
// Requests that went to the heap since Install (benchmarks).
uint64_t heapRequests();

} // namespace SqliteMemory
