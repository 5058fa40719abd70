#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// The home screen's language control: each press switches to the next language of the list.
class LanguageSwitch : public Behaviour {
  public:
    // The code after the current one in the manager's list (the first after an unknown code).
    static std::string NextLanguage();
    void Next();
};
