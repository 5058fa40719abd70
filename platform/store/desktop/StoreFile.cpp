/*
 * Asks SQLite for a write-ahead journal and leaves a commit needing no further step.
 */
#include "platform/store/StoreFile.h"

namespace StoreFile {

const char* JournalMode() {
    return "WAL";
}

void Committed(const std::filesystem::path&) {}

} // namespace StoreFile
