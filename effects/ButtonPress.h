#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/PointerHandlers.h"

// Press feedback of a UI button, on the unscaled clock: a click zooms the button out to scaleZoom
// over timeZoomOut, runs onClick and the click sound, then zooms back over timeZoomIn. Clicks
// while that runs are ignored. There is no final snap: the scale keeps its last applied value
// until the button is enabled again.
class ButtonPress : public Behaviour, public IPointerClickHandler {
  public:
    std::vector<std::function<void()>> onClick;
    Vector3 scaleZoom{1.2f, 1.2f, 1.2f};
    float timeZoomOut = 0.05f;
    float timeZoomIn = 0.1f;
    bool running = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick() override;

    // Presses clicked whose actions have not run yet (the zoom out takes a few frames).
    static int PendingPresses() { return pendingPresses_; }
    static void ResetStatics() { pendingPresses_ = 0; }

  private:
    Sequence ButtonClick();
    void EndPending();
    bool pending_ = false;
    static inline int pendingPresses_ = 0;
};
