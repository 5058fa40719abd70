#include <gtest/gtest.h>

#include "platform/store/SqliteMemory.h"

int main(int argc, char** argv) {
    // As the game does: before anything starts SQLite.
    SqliteMemory::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
