#pragma once
#include "platform/engine/Behaviour.h"

class InputField;

// The promo-code entry of the home screen's menu: the typed code goes to the engagement actions,
// which redeem it. Hides itself for the scene when the configuration turns promo codes off.
class PromoCodeField : public Behaviour {
  public:
    InputField* input = nullptr;

    static PromoCodeField* Get();

    void Start() override;
    void OnDestroy() override;
    // The submit control: passes the text on as typed (even empty), then clears the field.
    void CheckPromocodeSubmit();

  private:
    static inline PromoCodeField* instance_ = nullptr;
};
