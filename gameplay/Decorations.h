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
    bool rotates = false;
    bool scales = false;
    float scaleTarget = 1.1f;
    float period = 0.5f;

    void Update() override;
};

// stars that pop up one after the other, again every 2 s.
class EffectStars : public Behaviour {
  public:
    std::vector<GameObject*> stars;

    void OnEnable() override { StartStars(); }
    void StartStars();
};
