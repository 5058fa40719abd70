/*
 * Satisfies the shared call with an empty body, ignoring the path.
 */
#include "platform/store/StoreFlush.h"

namespace StoreFlush {

void Committed(const std::filesystem::path&) {}

} // namespace StoreFlush
