#include <gtest/gtest.h>

#include "app/LayerWiring.h"
#include "platform/engine/ProcessReset.h"
#include "platform/store/SqliteMemory.h"

int main(int argc, char** argv) {
    // As the game does: before anything starts SQLite.
    SqliteMemory::Install();
    // As the game does: every layer's events reach the layers above; a reset connects them anew.
    ConnectLayers();
    RegisterProcessReset(ConnectLayers);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
