#pragma once
#include <filesystem>

// Carries a committed store file to where it lasts. On the desktop the commit is already on
// disk; in the browser the file lives in memory until it is copied to IndexedDB, which this asks
// for at once (a copy under way is followed by another when more was written meanwhile). The
// page tells the player when the copy fails.
namespace StoreFlush {

void Committed(const std::filesystem::path& file);

} // namespace StoreFlush
