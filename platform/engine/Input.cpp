/*
 * Turns pointer, key and text events into state for the current frame. BeginFrame clears what
 * lasts one frame and keeps what is held, so it has to run before the frame's events are fed. A
 * key tap is fed as a pointer press with keyTap_ set beside it, so game code reads both alike.
 * KeyCodeFromName stands apart and only maps text to key codes.
 */
#include "platform/engine/Input.h"

#include <cctype>
#include <string>

void Input::BeginFrame() {
    if (releasePending_) captured_ = releasePending_ = false;
    pointerDown_ = pointerUp_ = false;
    keyTapDown_ = false;
    // The mark outlives the release by one frame, so the frame that sees pointerUp_ can still tell
    // it came from a key tap.
    if (!pointerHeld_) keyTap_ = false;
    typed_.clear();
    // A key pressed last frame goes from 5 (down and held) to 4 (held).
    for (auto& k : keys_)
        k &= kHeld;
}

void Input::PointerDown(const Vector2& pos) {
    keyTap_ = false;
    pointer_ = pos;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::KeyTapDown(const Vector2& pos) {
    // PointerDown clears keyTap_, so the flag must be set after this call.
    PointerDown(pos);
    keyTap_ = true;
    keyTapDown_ = true;
}

void Input::KeyTapUp(const Vector2& pos) {
    if (!keyTap_) return; // the press was taken over by a real pointer
    PointerUp(pos);
}

void Input::PointerUp(const Vector2& pos) {
    pointer_ = pos;
    pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::KeyDown(KeyCode k) {
    if (keys_[Index(k)] & kHeld) return; // key repeat is not a new press
    keys_[Index(k)] |= kDown | kHeld;
}

void Input::KeyUp(KeyCode k) {
    // The down bit stays: a press and release within one frame turns 5 into 3, and both edges are
    // seen.
    keys_[Index(k)] = static_cast<uint8_t>((keys_[Index(k)] & ~kHeld) | kUp);
}

void Input::Reset() {
    pointerDown_ = pointerUp_ = pointerHeld_ = false;
    keyTap_ = keyTapDown_ = false;
    pointer_ = Vector2(0.0f);
    keys_.fill(0);
    typed_.clear();
    // The query is dropped too; it must be set again before IsPointerOverUI can ask the UI.
    pointerOverUI_ = {};
    captured_ = releasePending_ = false;
}

KeyCode KeyCodeFromName(std::string_view name) {
    std::string n;
    for (char c : name)
        n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (n.size() == 1) {
        // Relies on A to Z, and Alpha0 to Alpha9 below, being consecutive in KeyCode: "r" gives A
        // + 17.
        if (n[0] >= 'A' && n[0] <= 'Z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'A'));
        if (n[0] >= '0' && n[0] <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    }
    struct Named {
        const char* name;
        KeyCode key;
    };
    static constexpr Named named[] = {
        {"ESCAPE", KeyCode::Escape}, {"ESC", KeyCode::Escape},   {"SPACE", KeyCode::Space},
        {"RETURN", KeyCode::Return}, {"ENTER", KeyCode::Return}, {"BACKSPACE", KeyCode::Backspace},
        {"TAB", KeyCode::Tab},       {"LEFT", KeyCode::Left},    {"RIGHT", KeyCode::Right},
        {"UP", KeyCode::Up},         {"DOWN", KeyCode::Down},    {"F11", KeyCode::F11},
        {"F12", KeyCode::F12}};
    for (const auto& k : named)
        if (n == k.name) return k.key;
    return KeyCode::None;
}
