#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"

// A constant spin about the object's own vertical axis.
class RotateY : public Behaviour {
  public:
    float speed = 90.0f; // degrees per second
    bool randomDirect = false;
    int rotateRight = 1;

    void OnEnable() override;
    void Update() override;
};

// An endless back-and-forth turn or pulse, asked of the tween engine every frame.
class ScaleEffect : public Behaviour {
  public:
    bool Is_Rotate = false;
    bool Is_Scale = false;
    float _val = 1.1f;
    float _time = 0.5f;

    void Update() override;
};

// Stars that pop up one after the other, again every 2 s.
class EffectStars : public Behaviour {
  public:
    std::vector<GameObject*> Stars;

    void OnEnable() override { StarsStartt(); }
    void StarsStartt();
};
