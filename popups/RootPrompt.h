#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"

class GameObject;
class Text;

// The base of the UI root's two prompts (rate, share) that the ads hub raises after chosen game
// overs: the prompt objects are the UI root's; this fills their cards and shows the configured text.
class RootPrompt : public Behaviour {
  public:
    Text* text = nullptr; // the message on the card

  protected:
    // The message, the action and the close control on the card (the popup's first child).
    void FillCard(GameObject* popup, const std::string& message, const char* action, const std::string& label,
                  char32_t icon, const char* close, std::function<void()> onAction,
                  std::function<void()> onClose);
    // The configuration's text takes the place of the built-in one, which then no longer follows
    // the language (the configuration has one text for every language).
    void ShowConfigured(const std::optional<std::string>& configured);
};
