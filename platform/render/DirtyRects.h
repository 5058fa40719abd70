#pragma once
#include <cstdint>

// The parts of a frame that differ from the last one drawn: at most kMost pixel rectangles
// (origin bottom left) that never overlap, so each can be redrawn in turn over the kept picture.
// Rectangles that overlap or lie close are merged as they come; past kMost, the pair whose merge
// adds the least area is merged.
class DirtyRects {
  public:
    static constexpr int kMost = 6;
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The box from (x0, y0) to (x1, y1), ends excluded; an empty one adds nothing.
    void Add(int x0, int y0, int x1, int y1);
    void Add(const DirtyRects& other);
    // A box in fractional pixels (min x, min y, max x, max y), widened to whole pixels plus a
    // `margin` (for anti-aliased edges) and clipped to a width × height frame.
    void AddBox(const float (&box)[4], int width, int height, int margin = 2);
    void Clear() { count_ = 0; }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Rect& operator[](int i) const { return rects_[i]; }
    // Pixels covered.
    int64_t area() const;

  private:
    static int64_t AreaOf(const Rect& r) { return static_cast<int64_t>(r.width) * r.height; }
    static Rect Join(const Rect& a, const Rect& b);
    void Remove(int i) { rects_[i] = rects_[--count_]; }
    // Merges into r every rectangle it overlaps or nearly touches, until none does.
    Rect Absorb(Rect r);

    Rect rects_[kMost + 1];
    int count_ = 0;
};
