#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

// The one overlay of type T: a behaviour on a canvas of its own that draws above the game's,
// created on first use and kept across scene loads. Destroyed (a process reset clears the world),
// it is made again on the next use; nothing else needs resetting. Main thread only.
template <class T> class LazyOverlay {
  public:
    // The overlay, or nullptr while there is none (never made, destroyed, or being destroyed).
    static T* Current() {
        T* t = Ref().get();
        return t && !t->gameObject().destroyed() ? t : nullptr;
    }
    // The overlay, made now when there is none: an object named name with a canvas at sortOrder
    // and a T; build(root, overlay) then adds what the overlay draws from the start.
    template <class Build> static T& Ensure(const char* name, int sortOrder, Build&& build) {
        if (T* t = Current()) return *t;
        GameObject& root = GameObject::Create(name);
        root.AddComponent<Canvas>().sortOrder = sortOrder;
        T& overlay = root.AddComponent<T>();
        DontDestroyOnLoad(root);
        build(root, overlay);
        Ref() = root.Weak(&overlay);
        return overlay;
    }
    static T& Ensure(const char* name, int sortOrder) {
        return Ensure(name, sortOrder, [](GameObject&, T&) {});
    }

  private:
    static WeakRef<T>& Ref() {
        static WeakRef<T> ref;
        return ref;
    }
};
