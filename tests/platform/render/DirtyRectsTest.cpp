#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/render/DirtyRects.h"

namespace {
bool Covers(const DirtyRects& d, int x, int y) {
    for (int i = 0; i < d.count(); ++i)
        if (x >= d[i].x && x < d[i].x + d[i].width && y >= d[i].y && y < d[i].y + d[i].height) return true;
    return false;
}

bool Overlap(const DirtyRects::Rect& a, const DirtyRects::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

// Each part is redrawn in its own pass over the kept picture, so the parts must cover every box
// added and never overlap (a pixel drawn twice would blend the UI over itself).
TEST(DirtyRects, PartsCoverEveryBoxAddedNeverOverlapAndStayFew) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        DirtyRects d;
        const int boxes = 1 + static_cast<int>(random() % 40);
        struct Box {
            int x0, y0, x1, y1;
        };
        std::vector<Box> added;
        for (int i = 0; i < boxes; ++i) {
            const int x = static_cast<int>(random() % 500), y = static_cast<int>(random() % 900);
            const Box b{x, y, x + 1 + static_cast<int>(random() % 80),
                        y + 1 + static_cast<int>(random() % 80)};
            d.Add(b.x0, b.y0, b.x1, b.y1);
            added.push_back(b);
        }
        ASSERT_LE(d.count(), DirtyRects::kMost);
        for (int i = 0; i < d.count(); ++i)
            for (int j = i + 1; j < d.count(); ++j)
                ASSERT_FALSE(Overlap(d[i], d[j])) << "round " << round;
        for (const Box& b : added) {
            ASSERT_TRUE(Covers(d, b.x0, b.y0));
            ASSERT_TRUE(Covers(d, b.x1 - 1, b.y1 - 1));
        }
    }
}

TEST(DirtyRects, FarApartBoxesStaySeparateAndNeighboursMerge) {
    DirtyRects d;
    d.Add(0, 0, 10, 10);
    d.Add(0, 0, 0, 50); // empty: nothing
    EXPECT_EQ(d.count(), 1);
    d.Add(400, 800, 420, 820);
    ASSERT_EQ(d.count(), 2);
    EXPECT_EQ(d.area(), 100 + 400);
    d.Add(12, 0, 20, 10); // beside the first: one part
    ASSERT_EQ(d.count(), 2);
    EXPECT_EQ(d.area(), 200 + 400);

    DirtyRects other;
    other.Add(5, 5, 15, 15); // overlaps the first
    d.Add(other);
    EXPECT_EQ(d.count(), 2);
    EXPECT_EQ(d.area(), 20 * 15 + 400);
    d.Clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.area(), 0);
}
