#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Material;

// Rolls the ball from corner to corner and checks every corner against its arrow.
class BallRunner : public Behaviour {
  public:
    static BallRunner* Current() { return current_; }
    static inline bool cameFromRevive = false;
    static inline int reviveOffered = 0; // revive flag: 1 after a death that offered a revive

    float speed = 7.0f;       // world units per second
    float rollSpeed = 400.0f; // rolling, degrees per second
    Material* ballMaterial = nullptr;
    Color colour1{1.0f}, colour2{1.0f}; // the ball on blocks of set 1 and of set 2
    float duration = 0.3f;              // colour blend
    Vector3 startPoint{0.0f};
    Vector3 currentPos{0.0f}, targetPos{0.0f};
    bool currentType = false;
    bool isFirst = true;
    bool isDead = false;
    bool testMode = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Run();
    void ResumeGame();
    void FallOffRoad();
    // The fall onto the decoy branch and the burst.
    Sequence Fall();

    // Raised at the start of every stretch (the automation trace listens).
    static inline void (*onStretch)() = nullptr;

  private:
    Sequence Go();
    Sequence BlendColor(bool isType1);
    void CheckCorner(Vector3 pStart, Vector3 pEnd);
    void SetColorNow(bool isType1);
    // The ball's colour on blocks of that set, in the look in force (normal or high contrast).
    Color Colour(bool type1) const;
    Transform& Carrier();
    static inline BallRunner* current_ = nullptr;
    int settingsChanged_ = 0; // connection to PlayerSettings::onChanged
};
