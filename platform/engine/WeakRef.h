#pragma once
#include <memory>

// A reference to a scene object (or one of its components) that turns empty when the object
// is destroyed. Objects that survive scene loads hold scene objects only through these.
template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* target, std::weak_ptr<void> life) : target_(target), life_(std::move(life)) {}
    T* get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

  private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};
