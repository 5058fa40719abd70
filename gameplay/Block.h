#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Material;

// One coloured block: the three face colours of both colour sets on its own material; in the
// high-contrast look the sets' own strong colours and a mark of the set's shape on top.
class Block : public Behaviour {
  public:
    Color top1{1.0f}, left1{1.0f}, front1{1.0f};
    Color top2{1.0f}, left2{1.0f}, front2{1.0f};
    Material* mat = nullptr; // the block's own material instance
    bool isType1 = false;    // the colour set shown
    // The high-contrast look's marks on the top face, one per set; shown only in that look.
    GameObject* mark1 = nullptr;
    GameObject* mark2 = nullptr;

    void Awake() override;
    // The fog takes the colour of the theme in force, once.
    void Start() override;
    void OnDestroy() override;
    // The set's colours (the high-contrast ones and its mark in that look).
    void SetColor(bool type1);

  private:
    int settingsChanged_ = 0;
};
