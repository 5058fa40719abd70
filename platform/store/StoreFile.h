#pragma once
#include <filesystem>

// The platform's side of the preference store's file; one implementation for the desktop and
// one for the browser, chosen by the build.
namespace StoreFile {

// The journal mode asked for when the file opens. The desktop's WAL keeps every commit across a
// crash or a kill. The browser's file system lives in memory and is copied to IndexedDB between
// frames, never in the middle of a transaction, so the journal stays in memory too: no journal
// file comes and goes under a copy that is listing the folder.
const char* JournalMode();

// Carries a committed file to where it lasts. On the desktop the commit is already on disk; in
// the browser this asks the page to copy the data folder to IndexedDB at once (a copy under way
// is followed by another when more was written meanwhile). The page tells the player when the
// copy fails.
void Committed(const std::filesystem::path& file);

} // namespace StoreFile
