#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

enum class KeyCode : uint8_t {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};
// Parses names like "R", "Escape", "Space", "F12", "1"; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

// The input of the current frame. The platform feeds it between BeginFrame and the frame.
// Pointer positions are in screen pixels with the origin at the bottom left.
// While an overlay has captured the input (a full-screen ad), the readers below see no press,
// release, held button, key or text, and the pointer counts as over the UI; the UI event system
// and the overlay read the frame through the Raw accessors.
class Input {
  public:
    static bool GetMouseButtonDown(int button) { return button == 0 && pointerDown_ && !captured_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && pointerUp_ && !captured_; }
    static bool GetMouseButton(int button) { return button == 0 && pointerHeld_ && !captured_; }
    static Vector2 mousePosition() { return pointer_; }
    static bool GetKeyDown(KeyCode k) { return !captured_ && (keys_[Index(k)] & kDown); }
    static bool GetKeyUp(KeyCode k) { return !captured_ && (keys_[Index(k)] & kUp); }
    static bool GetKey(KeyCode k) { return !captured_ && (keys_[Index(k)] & kHeld); }
    // The Back key (Escape, Android Back, a gamepad's B).
    static bool BackPressed() { return GetKeyDown(KeyCode::Escape); }
    // True when the pointer is over a UI element that takes raycasts (answered by the UI layer).
    // Never during a key tap: its press belongs to the game wherever the pointer rests.
    static bool IsPointerOverUI() {
        if (captured_) return true;
        if (keyTap_) return false;
        return pointerOverUI_ ? pointerOverUI_() : false;
    }
    // A key tap (Space, Enter, a gamepad's A or Start) went down this frame.
    static bool KeyTapPressed() { return keyTapDown_ && !captured_; }
    // The primary pointer's press (this frame's or the one held) came from a key tap.
    static bool pointerFromKeyTap() { return keyTap_; }
    static void SetPointerOverUIQuery(std::function<bool()> q) { pointerOverUI_ = std::move(q); }

    // Capture. Taking it acts at once; letting it go acts from the next frame on, so the frame in
    // which an overlay closes hands none of its input to the game.
    static void Capture() {
        captured_ = true;
        releasePending_ = false;
    }
    static void ReleaseCapture() { releasePending_ = captured_; }
    static bool captured() { return captured_; }
    static bool RawPointerDown() { return pointerDown_; }
    static bool RawPointerUp() { return pointerUp_; }
    static bool RawKeyDown(KeyCode k) { return keys_[Index(k)] & kDown; }
    static bool RawKeyTapPressed() { return keyTapDown_; }

    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString() { return captured_ ? none_ : typed_; }

    // Feeding.
    static void BeginFrame();
    static void AddText(std::string_view utf8) { typed_.append(utf8); }
    static void PointerDown(const Vector2& pos);
    static void PointerUp(const Vector2& pos);
    static void PointerMove(const Vector2& pos) { pointer_ = pos; }
    // A key tap: the primary pointer goes down (and up) at pos for the game; the UI under the
    // pointer is not pressed. Screens that offer one main control press it on KeyTapPressed.
    static void KeyTapDown(const Vector2& pos);
    static void KeyTapUp(const Vector2& pos);
    static void KeyDown(KeyCode k);
    static void KeyUp(KeyCode k);
    static void Reset();

  private:
    static constexpr uint8_t kDown = 1, kUp = 2, kHeld = 4;
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static inline bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    static inline bool keyTap_ = false, keyTapDown_ = false;
    static inline Vector2 pointer_{0.0f};
    static inline std::array<uint8_t, static_cast<size_t>(KeyCode::Count)> keys_{};
    static inline std::function<bool()> pointerOverUI_;
    static inline std::string typed_;
    static inline const std::string none_;
    static inline bool captured_ = false, releasePending_ = false;
};
