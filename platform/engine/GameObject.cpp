/*
 * Carries active-state changes down the object tree and leaves creation, lookup, destruction and
 * the behaviour hooks to World. SetActive compares the state in the hierarchy before and after the
 * change, and a real difference walks the subtree through Activate or Deactivate.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

GameObject::GameObject(std::string n) : name(std::move(n)), life_(std::make_shared<bool>(true)) {
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    return World::Get().FindByName(name);
}

void GameObject::Destroy(GameObject& object) {
    World::Get().Destroy(object);
}

bool GameObject::activeInHierarchy() const {
    // One switched-off ancestor is enough to make the object inactive.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // no hook runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActiveChanged(was);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (wasActive && !now)
        Deactivate();
    else if (!wasActive && now)
        Activate();
}

// Hooks may add components or children, so both walks go by index.
void GameObject::Activate() {
    World& w = World::Get();
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) w.EnableBehaviour(*b);
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        // A child switched off by itself stays inactive, and its whole subtree is skipped with it.
        if (child.activeSelf_) child.Activate();
    }
}

void GameObject::Deactivate() {
    World& w = World::Get();
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) w.DisableBehaviour(*b);
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set before the world hears of the behaviour, because gameObject() dereferences
    // this pointer.
    c->gameObject_ = this;
    // Taken before the move, which leaves c empty.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) World::Get().BehaviourAdded(*b);
}

std::string GameObject::Path() const {
    std::string p = name;
    // Walks upward and prepends each name, so C under B under A gives "A/B/C".
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}
