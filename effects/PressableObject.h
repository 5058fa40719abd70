#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/PointerHandlers.h"

// Base of pressable objects: grows by scaleZoom while the pointer is over it, shrinks back when it
// leaves, and on a release over it calls ClickedButton and settles back to its first-frame scale.
// The zooms run on the scaled clock and pick up from the scale the object has when they start.
class PressableObject : public Behaviour,
                        public IPointerEnterHandler,
                        public IPointerDownHandler,
                        public IPointerExitHandler {
  public:
    float scaleZoom = 1.2f;
    float distanceScale = 0.0f;
    float timeZoomOut = 0.1f;
    float timeZoomIn = 0.2f;
    Vector3 fromScale{1.0f};
    Vector3 toScale{1.0f};
    bool onPos = false;   // the pointer is over the object
    bool running = false; // the end sequence runs

    void Start() override;
    void Update() override;
    void OnPointerEnter() override;
    void OnPointerDown() override { onPos = true; }
    void OnPointerExit() override;
    // Switching off stops the zooms; the end sequence no longer holds `running`.
    void OnDisable() override { running = false; }

  protected:
    // The derived object's action, called on a release over it.
    virtual void ClickedButton() = 0;

  private:
    // How far the scale stands from fromScale towards toScale, by x (0..1).
    float Progress() const;
    Sequence ZoomOut();
    Sequence ZoomIn();
    Sequence EndSequence();
};
