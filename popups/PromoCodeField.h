#pragma once
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

class InputField;

// The promo-code entry of the home screen's menu: the typed code goes to the promo codes, which
// redeem it. Hides itself for the scene when the configuration turns promo codes off.
class PromoCodeField : public Behaviour {
  public:
    InputField* input = nullptr;
    // Takes the typed code in place of the promo codes when set (a test's).
    std::function<void(const std::string& code)> redeem;

    static PromoCodeField* Current();

    void Start() override;
    void OnDestroy() override;
    // The submit control: passes the text on as typed (even empty), then clears the field.
    void CheckPromocodeSubmit();

  private:
    static inline PromoCodeField* current_ = nullptr;
};
