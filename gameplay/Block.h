#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Material;

// One coloured block: the three face colours of both colour sets on its own material.
class Block : public Behaviour {
  public:
    Color top1{1.0f}, left1{1.0f}, front1{1.0f};
    Color top2{1.0f}, left2{1.0f}, front2{1.0f};
    Material* mat = nullptr; // the block's own material instance
    bool isType1 = false;    // the colour set shown

    void Awake() override;
    // The fog takes the colour of the theme in force, once.
    void Start() override;
    void SetColor(bool type1);
};
