/*
 * Defines the scene object, which owns its components and links to parent and children through its
 * transform. Creation and destruction go through World, and components enter through AddComponent
 * and Attach. Component lookups are linear searches with a type test, and the InChildren forms
 * recurse through the transform's children.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

// A scene object: name, tag, active flag, transform and components.
// Create objects with GameObject::Create (or Instantiate); the world owns them.
class GameObject {
  public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject* Find(std::string_view name); // active objects only, like a scene search
    static void Destroy(GameObject& object);        // at the end of the frame

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // True from the moment destruction is pending, while the object may still be in the world's
    // list; code walking that list has to check it.
    bool destroyed() const { return destroyPending_; }
    uint64_t id() const { return id_; }

    // The returned reference stays valid when more components are added, since each has its own
    // allocation and only the pointers move.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Returns the first match in the order of adding. T may be a base class, and the transform is
    // not searched because it is a separate member.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The component must belong to this object, because the reference is tied to this object's
    // life_.
    template <class T> WeakRef<T> Weak(T* component) const { return WeakRef<T>(component, life_); }
    WeakRef<GameObject> Weak() { return WeakRef<GameObject>(this, life_); }

    // Path from the root, names joined by '/'.
    std::string Path() const;

    ~GameObject();

  private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    // Runs the enable/disable hooks after the hierarchy's active state may have changed.
    void HierarchyActiveChanged(bool wasActive);
    void Activate();
    void Deactivate();

    Transform transform_;
    // Declared after transform_, so components are destroyed first and the transform still exists
    // in their destructors.
    std::vector<std::unique_ptr<Component>> components_;
    // The object's own switch; activeInHierarchy also requires that of every ancestor.
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool freeing_ = false; // its subtree is being freed right now
    bool surviveLoads_ = false;
    uint64_t id_ = 0;
    std::shared_ptr<bool> life_;
};

// Searches depth first: the object's own components, then each child's whole subtree in order.
// Unless includeInactive is set, an inactive object ends the search of its branch.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Appends in the same depth-first order and does not clear out, so one vector can collect from
// several roots.
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
        c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}
