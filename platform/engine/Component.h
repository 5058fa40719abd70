#pragma once
#include <cstdint>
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
    friend class UiLayout;
    GameObject* gameObject_ = nullptr;
    // What the component is to the UI layout, worked out once: it asks for every element of every
    // frame, and a type test per component and frame is what the layout's time went on.
    mutable int8_t uiRoles_ = -1;
};
