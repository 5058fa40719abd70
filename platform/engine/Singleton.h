#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

// A behaviour with one instance per process: Instance() finds the live one or makes it on a new
// object named "Controller"; a further object of the class destroys its own object when it wakes.
// A derived class that overrides Awake or OnDestroy calls these first.
template <class T> class Singleton : public Behaviour {
  public:
    static T& Instance() {
        if (!instance_) instance_ = FindObjectOfType<T>(true);
        if (!instance_) {
            GameObject& o = GameObject::Create("Controller");
            T& made = o.AddComponent<T>();
            instance_ = &made;
        }
        return *instance_;
    }
    // The instance when there is one; never creates it.
    static T* Existing() { return instance_; }

    void Awake() override {
        if (!instance_)
            instance_ = static_cast<T*>(this);
        else if (instance_ != this)
            GameObject::Destroy(gameObject());
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  protected:
    bool IsTheInstance() const { return instance_ == this; }

  private:
    static inline T* instance_ = nullptr;
};
