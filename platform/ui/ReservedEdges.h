#pragma once

// Bands along the screen's bottom and top edges that an overlay (the ad banner) takes while it
// shows, in canvas units of the portrait reference. A SafeArea lays its panel out clear of them as
// well as of the insets. Main thread only.
class ReservedEdges {
  public:
    static float bottom() { return bottom_; }
    static float top() { return top_; }
    static void Set(float bottom, float top) {
        bottom_ = bottom;
        top_ = top;
    }
    static void Clear() { Set(0.0f, 0.0f); }

  private:
    static inline float bottom_ = 0.0f;
    static inline float top_ = 0.0f;
};
