#include "platform/render/DirtyRects.h"

#include <algorithm>
#include <cmath>

namespace {
// Two rectangles are merged when joining them adds at most this many pixels: a few small
// changes side by side cost one pass instead of several.
constexpr int64_t kCloseEnough = 48 * 48;

bool Overlap(const DirtyRects::Rect& a, const DirtyRects::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

DirtyRects::Rect DirtyRects::Join(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

DirtyRects::Rect DirtyRects::Absorb(Rect r) {
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < count_; ++i) {
            const Rect joined = Join(r, rects_[i]);
            if (Overlap(r, rects_[i]) || AreaOf(joined) - AreaOf(r) - AreaOf(rects_[i]) <= kCloseEnough) {
                r = joined;
                Remove(i);
                merged = true;
                break;
            }
        }
    }
    return r;
}

void DirtyRects::AddBox(const float (&box)[4], int width, int height, int margin) {
    const auto pixel = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    Add(std::max(0, pixel(std::floor(box[0]), width) - margin),
        std::max(0, pixel(std::floor(box[1]), height) - margin),
        std::min(width, pixel(std::ceil(box[2]), width) + margin),
        std::min(height, pixel(std::ceil(box[3]), height) + margin));
}

void DirtyRects::Add(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    rects_[count_++] = Absorb(Rect{x0, y0, x1 - x0, y1 - y0});
    while (count_ > kMost) {
        int best = 0, other = 1;
        int64_t least = -1;
        for (int i = 0; i < count_; ++i)
            for (int j = i + 1; j < count_; ++j) {
                const int64_t added =
                    AreaOf(Join(rects_[i], rects_[j])) - AreaOf(rects_[i]) - AreaOf(rects_[j]);
                if (least < 0 || added < least) {
                    least = added;
                    best = i;
                    other = j;
                }
            }
        const Rect joined = Join(rects_[best], rects_[other]);
        Remove(other); // the higher index first, so that best keeps its place
        Remove(best);
        rects_[count_++] = Absorb(joined);
    }
}

void DirtyRects::Add(const DirtyRects& other) {
    for (int i = 0; i < other.count_; ++i) {
        const Rect& r = other.rects_[i];
        Add(r.x, r.y, r.x + r.width, r.y + r.height);
    }
}

int64_t DirtyRects::area() const {
    int64_t sum = 0;
    for (int i = 0; i < count_; ++i)
        sum += AreaOf(rects_[i]);
    return sum;
}
