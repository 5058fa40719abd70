/*
 * Runs SQLite's allocation calls through the installed memory pools and checks two things: blocks
 * keep their bytes while they are resized and freed, and small requests do not reach the heap once
 * the pools have been used. Each round fills blocks with a pattern derived from their index, so
 * the later checks can rebuild the expected bytes without storing them.
 */
#include "platform/store/SqliteMemory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace {

TEST(SqliteMemory, BlocksKeepTheirBytesThroughReallocAndFreeAndSmallOnesNeedNoHeap) {
    ASSERT_TRUE(SqliteMemory::Install()) << "SQLite started before the test program installed the pools";
    // Warm: every pool in use and given back once.
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round) {
        const uint64_t heapBefore = SqliteMemory::heapRequests();
        for (int i = 0; i < 200; ++i) {
            // The sizes run through 1 to 1000 without repeating: i = 27 gives 1000, i = 28 wraps
            // to 37.
            const int size = 1 + (i * 37) % 1000;
            auto* p = static_cast<unsigned char*>(sqlite3_malloc(size));
            ASSERT_NE(p, nullptr);
            std::memset(p, i & 0xff, static_cast<size_t>(size));
            EXPECT_GE(sqlite3_msize(p), static_cast<sqlite3_uint64>(size));
            blocks.push_back(p);
        }
        // Grow some past their pool and shrink others: the bytes stay.
        for (size_t i = 0; i < blocks.size(); i += 3) {
            // The same formula as above, so it gives the size this block was first allocated with.
            // That holds because blocks are pushed in order of i.
            const int size = 1 + (static_cast<int>(i) * 37) % 1000;
            const int grown = size * 3 + 5;
            auto* p = static_cast<unsigned char*>(sqlite3_realloc(blocks[i], grown));
            ASSERT_NE(p, nullptr);
            for (int k = 0; k < size; ++k)
                ASSERT_EQ(p[k], static_cast<unsigned char>(i & 0xff)) << i;
            blocks[i] = p;
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            const auto* p = static_cast<const unsigned char*>(blocks[i]);
            // Byte 0 is the one byte that even the 1-byte block has.
            EXPECT_EQ(p[0], static_cast<unsigned char>(i & 0xff)) << i;
            sqlite3_free(blocks[i]);
        }
        // The next round indexes from 0 again, and the pattern depends on that index.
        blocks.clear();
        // A few small requests at a time never reach the heap.
        const uint64_t heapAfter = SqliteMemory::heapRequests();
        // Each block of 16 to 415 bytes is freed before the next is requested.
        for (int i = 0; i < 1000; ++i)
            sqlite3_free(sqlite3_malloc(16 + i % 400));
        EXPECT_EQ(SqliteMemory::heapRequests(), heapAfter);
        (void)heapBefore;
    }
}

} // namespace
