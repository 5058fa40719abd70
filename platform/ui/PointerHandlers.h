#pragma once

// Pointer events of the UI. Any component may implement them; the event system calls them on the
// nearest object, from the topmost raycast target under the pointer up through its parents, that
// has an active handler of the kind (enter and exit go to every such object the pointer enters
// or leaves). A click is a press and a release over the same click handler.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
    // Clicks are dropped while false (a switched-off control).
    virtual bool IsInteractable() const { return true; }
};

// Told when a press begins over its object.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown() = 0;
};

// Told when a press it received ends.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    // The release of a press that this handler received, wherever the pointer is now.
    virtual void OnPointerUp() = 0;
};

// Told when the pointer comes over its object.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter() = 0;
};

// Told when the pointer leaves its object.
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit() = 0;
};
