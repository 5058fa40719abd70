#pragma once

// Pixels at each edge of the screen that a notch, rounded corners or a home indicator may cover.
struct ScreenInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

// The drawable area in pixels (the window's drawable size; 540 x 960 when headless).
class Screen {
  public:
    // Controls keep out of these (the browser's safe-area insets on a phone; none on the desktop).
    static const ScreenInsets& safeInsets() { return safeInsets_; }
    static void SetSafeInsets(const ScreenInsets& insets) { safeInsets_ = insets; }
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
    static inline ScreenInsets safeInsets_{};
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float pixelRatio_ = 1.0f;
};
