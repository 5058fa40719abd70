#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Anything the UI draws with a colour: images and texts.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};
