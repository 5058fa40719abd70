#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandlers.h"

class Graphic;

// A clickable control: runs onClick in order on a click, and tints its graphic for hover, press
// and the switched-off state. Not interactable (own flag or an enclosing canvas group): no clicks.
class Button : public Behaviour,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    // The graphic that shows the state; null means the first graphic on this object.
    Graphic* targetGraphic = nullptr;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f; // unscaled seconds

    void OnPointerClick() override;
    bool IsInteractable() const override;
    void OnPointerDown() override { pressed_ = true; }
    void OnPointerUp() override { pressed_ = false; }
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

  private:
    Graphic* Target() const;
    Color StateColor() const;
    bool pressed_ = false;
    bool hovered_ = false;
};
