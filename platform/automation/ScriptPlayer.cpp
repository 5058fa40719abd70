/*
 * Replays parsed script events as pointer, key and text input, one Apply call per frame. A press
 * and its release are split over two calls: the press queues an entry in releases_, and the next
 * call sends it up before any new event goes down. next_ moves through the sorted events and does
 * not go back.
 */
#include "platform/automation/ScriptPlayer.h"

#include "platform/engine/Screen.h"
#include "platform/log/Excerpt.h"

namespace {
Vector2 ToPixels(float x, float y) {
    // Script positions are from the top left; the pointer's origin is the bottom left.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}
bool IsTapKey(KeyCode k) {
    return k == KeyCode::Space || k == KeyCode::Return;
}
} // namespace

bool ScriptPlayer::Apply(double now, std::string* error) {
    // Releases go first, so a key pressed again in this call has gone up before it goes down.
    for (const Release& r : releases_) {
        if (r.pointer)
            Input::PointerUp(ToPixels(r.x, r.y));
        else
            Input::KeyUp(r.key);
        // Pointer entries carry KeyCode::None, so this applies to Space and Return alone.
        if (IsTapKey(r.key)) Input::KeyTapUp(Input::mousePosition());
    }
    releases_.clear();
    // A tiny tolerance keeps "0.5" due on the frame whose time is 0.49999999.
    while (next_ < events_.size() && events_[next_].seconds <= now + 1e-9) {
        // next_ advances before the event is carried out, so a click that fails is not tried again
        // by a later call.
        const ScriptEvent& e = events_[next_++];
        switch (e.action) {
        case ScriptEvent::Action::Tap:
            Input::PointerDown(ToPixels(e.x, e.y));
            releases_.push_back({true, KeyCode::None, e.x, e.y});
            break;
        case ScriptEvent::Action::Back:
            Input::KeyDown(KeyCode::Escape);
            releases_.push_back({false, KeyCode::Escape, 0, 0});
            break;
        case ScriptEvent::Action::Key:
            // As in the window: Space and Enter are key taps.
            Input::KeyDown(e.key);
            if (IsTapKey(e.key)) Input::KeyTapDown(Input::mousePosition());
            releases_.push_back({false, e.key, 0, 0});
            break;
        case ScriptEvent::Action::Type:
            Input::AddText(e.name);
            break;
        case ScriptEvent::Action::Click:
            if (!clickByName || !clickByName(e.name)) {
                if (error)
                    *error = "input line " + std::to_string(e.line) + ": no active control named '" +
                             Excerpt(e.name) + "'";
                // Events after the failed click stay queued, and releases already recorded still
                // go up on the next call.
                return false;
            }
            break;
        }
    }
    return true;
}
