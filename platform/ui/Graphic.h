#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Anything the UI draws with a colour: images and texts. A disabled graphic is neither drawn nor hit.
class Graphic : public Behaviour {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Takes pointer hits (and so blocks what lies under it).
    bool raycastTarget = true;
    // Multiplies color when drawn; controls set it for their state feedback, so fades that
    // write color and the feedback do not fight.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};

    float alpha() const { return color.w; }
    void SetAlpha(float a) { color.w = a; }

    ~Graphic() override {
        if (onDestroyed) onDestroyed(this);
    }
    // Lets the drawing side drop what it keeps for a graphic.
    static inline void (*onDestroyed)(const Graphic*) = nullptr;
};
