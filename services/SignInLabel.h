#pragma once
#include "platform/engine/Behaviour.h"

class Text;

// Keeps the sign-in button's label in step with the games service: "Sign Out" while signed in,
// "Sign In" otherwise (in the language in force).
class SignInLabel : public Behaviour {
  public:
    Text* label = nullptr; // the text on this object when not set

    void Awake() override;
    void Update() override;
};
