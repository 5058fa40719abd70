#pragma once
#include <string_view>

class GameObject;
class Transform;

// Anything attached to a scene object. Owned by its object and destroyed with it.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};
