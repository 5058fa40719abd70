#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

class Graphic;
class Text;

// A one-line text box. A click focuses it (SDL text input starts); while focused, each frame's
// typed text is appended (up to characterLimit codepoints, 0 = no limit), Backspace removes the
// last codepoint, and Enter ends the edit. Ending the edit (Enter, a press elsewhere, switching
// off, but not destroying) calls onEndEdit with the text. textComponent shows the text,
// placeholder shows while the text is empty and the field is not focused.
class InputField : public Behaviour, public IPointerClickHandler {
  public:
    std::string text;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    void OnPointerClick() override;
    bool IsInteractable() const override { return interactable; }

    void ActivateInputField();
    void DeactivateInputField();
    bool isFocused() const;
    // Sets the text (cut to the limit) and shows it.
    void SetText(const std::string& value);

    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The focused field, if any.
    static InputField* Focused();

  private:
    void Refresh();
    void Changed();
};
