#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

class GameObject;

// The UI's event system. Each frame's input phase reads the primary pointer (button 0, position in
// pixels from the bottom left), finds the topmost raycast target under it (canvas sort order, then
// drawing order) and sends enter/exit, down, up and click to the pointer handlers (PointerHandlers.h).
// A press elsewhere ends the focused input field's edit. Key taps (Input::KeyTapDown) are not
// routed to the UI.
class UiEvents {
  public:
    // Runs Process in World::Get().inputPhase and answers Input::IsPointerOverUI. Idempotent; it
    // stays installed across ResetProcessState.
    static void Install();
    static void Process();

    // The pointer is over a raycast target: as seen by this frame's input phase (so a control
    // that a click just hid still counts for the rest of the frame), or asked fresh when the
    // pointer moved since or no input phase ran this frame.
    static bool IsPointerOverUI();
    // The object of the topmost raycast target at a pixel, for the current Screen; null if none.
    static GameObject* RaycastObject(const Vector2& pixel);

    // Automation: clicks the active, interactable control (a click handler whose object or a
    // descendant takes raycasts) named `name`, the topmost if several; false when none is.
    static bool ClickByName(std::string_view name);
    // Clicks that control as a pointer would (its interactable click handlers), wherever it lies;
    // false when it has none that is active.
    static bool Click(GameObject& control);
    // Of the objects given, the one drawn last (on top): canvas order, then drawing order; null
    // when none of them is drawn.
    static GameObject* DrawnLast(const std::vector<GameObject*>& objects);
    // Names of every such control, in drawing order (duplicates kept once).
    static std::vector<std::string> ActiveControlNames();
    // Every such control, in drawing order, covered ones included.
    static std::vector<GameObject*> ActiveControls();
    // Clicks a control as a pointer would (its interactable click handlers).
    static void Press(GameObject& control);

    // While set, only this object's subtree takes pointer events and automation clicks (an overlay
    // that owns the input, such as a full-screen ad); the rest of the UI acts as covered. Null
    // clears it; so does the root's destruction.
    static void SetModalRoot(GameObject* root);
    static GameObject* modalRoot();

    // An input field has the keyboard (the platform should not turn Space or Enter into taps).
    static bool TextInputFocused();

    // The objects currently under the pointer (the topmost target) and holding the press.
    static GameObject* hoveredObject();
    static GameObject* pressedObject();

    static void Reset();
};
