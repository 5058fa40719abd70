#pragma once
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

class PopupsHub;

// The buttons the popups hub dispatches, by button name: each name's action runs, then the click
// sound plays (for any name).
using ButtonTable = std::map<std::string, std::function<void()>, std::less<>>;

// The base of every home-screen popup or prompt: the scene object it shows and hides, its texts'
// tags, the buttons it answers through the hub and the controls its keys press. Each popup's file
// holds its layout builder too.
class HomePopup : public Behaviour {
  public:
    // A label by its path below the UI root, and the tag of its text.
    struct TextTag {
        const char* path;
        const char* tag;
    };

    // The controls the keys press, by scene-object name below view: the main one (Enter, Space,
    // a gamepad's A) and the one that closes or declines (Escape, a gamepad's B); of each list the
    // first active one. A popup without close controls is no layer of its own (the menu).
    struct KeyControls {
        std::vector<std::string> main, close;
        bool submitWhileTyping = false; // Enter in the popup's text field presses the main control
    };

    GameObject* view = nullptr; // the popup's own object, shown and hidden

    // Shows view with its entrance when it has one, else at once.
    void Show();
    void Hide();
    // On screen (its object and every parent active).
    bool IsOpen() const;
    // Switched on itself, whatever its parents.
    bool IsShown() const;

    // The buttons this popup answers through the hub; hub is the one it belongs to.
    virtual void AddButtons(ButtonTable& table, PopupsHub& hub);
    // The tags of this popup's labels.
    virtual std::span<const TextTag> TextTags() const;
    virtual KeyControls Keys() const;
    // Gives view the key shortcut of Keys (once; the hub does it for the popups it adds).
    void AttachKeys();

    // Shows view at once and grows its first child (the card) from nothing in `seconds`, linearly.
    void GrowCardIn(float seconds);

    // The same for any object: nothing when it is missing.
    static void Show(GameObject* popup);
    static void Hide(GameObject* popup);
};
