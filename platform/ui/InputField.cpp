/*
 * Edits a line of text from the keyboard and mirrors it into a text component and a placeholder.
 * One shared pointer names the focused field, so activating a field first ends the edit of the
 * previous one. Update applies Backspace, then typed text, then Return, so onValueChanged runs
 * before onEndEdit within a frame.
 */
#include "platform/ui/InputField.h"

#include <SDL2/SDL.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"

namespace {
InputField* focused = nullptr;

void StartTextInput(bool on) {
    // Without SDL video there is no text input to switch, but focus still works.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Drops control bytes such as tab and newline; bytes of multi-byte UTF-8 characters are 0x80 or
// above and pass.
std::string Printable(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) out += c;
    }
    return out;
}

const bool registered = [] {
    RegisterProcessReset([] { focused = nullptr; });
    return true;
}();
} // namespace

InputField* InputField::Focused() {
    return focused;
}

bool InputField::isFocused() const {
    return focused == this;
}

void InputField::OnPointerClick() {
    if (!isActiveAndEnabled() || !interactable) return;
    ActivateInputField();
}

void InputField::ActivateInputField() {
    if (focused == this) return;
    if (focused) focused->DeactivateInputField();
    focused = this;
    StartTextInput(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (focused != this) return;
    // Focus is cleared before the handlers run, so a handler may call this again without effect or
    // activate another field.
    focused = nullptr;
    StartTextInput(false);
    Refresh();
    // Iterates over a copy, so a handler may change the list while it runs.
    const auto handlers = onEndEdit;
    for (const auto& h : handlers)
        if (h) h(text);
}

void InputField::SetText(const std::string& value) {
    text = value;
    if (characterLimit > 0 && Utf8::CodepointCount(text) > static_cast<size_t>(characterLimit))
        text.resize(Utf8::PrefixBytes(text, static_cast<size_t>(characterLimit)));
    Refresh();
}

void InputField::Update() {
    if (focused == this) {
        bool changed = false;
        if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
            Utf8::PopBack(text);
            changed = true;
        }
        const std::string typed = Printable(Input::inputString());
        if (!typed.empty()) {
            const std::string before = text;
            SetText(text + typed);
            // At the character limit SetText cuts the typed text off again, and then no change is
            // reported.
            changed = changed || text != before;
        }
        if (changed) Changed();
        if (Input::GetKeyDown(KeyCode::Return)) {
            DeactivateInputField();
            return;
        }
    }
    Refresh(); // picks up text set from outside
}

void InputField::Changed() {
    Refresh();
    const auto handlers = onValueChanged;
    for (const auto& h : handlers)
        if (h) h(text);
}

void InputField::OnDisable() {
    // Switched off: the edit ends as usual. Torn down: no callbacks into a dying scene.
    if (!gameObject().destroyed())
        DeactivateInputField();
    else
        OnDestroy();
}

void InputField::OnDestroy() {
    if (focused == this) {
        focused = nullptr;
        StartTextInput(false);
    }
}

// The caret and placeholder depend on focus, so each focus change that continues the edit cycle
// calls this.
void InputField::Refresh() {
    if (textComponent) {
        textComponent->text = text;
        textComponent->showCaret = focused == this;
    }
    if (placeholder) placeholder->SetEnabled(text.empty() && focused != this);
}
