#pragma once

// The drawable area in pixels (the window's drawable size; 540 x 960 when headless).
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    static float pixelRatio() { return pixelRatio_; }
    static void Set(int w, int h, float ratio = 1.0f) {
        width_ = w;
        height_ = h;
        pixelRatio_ = ratio;
    }

  private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float pixelRatio_ = 1.0f;
};
