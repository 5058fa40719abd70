#pragma once
// The scene world: every live scene object, their lifecycle, and the frame.
//
// Frame order (World::Frame), after Time::Advance and the input of the frame have been fed:
//   0. input                    the UI's pointer events (clicks, presses) from this frame's input
//      hand-off                 what worker threads and the services' stand-ins posted and is due
//                               (MainThreadQueue.h): finished downloads, the ad networks' reports
//   1. trigger contacts         OnTriggerEnter for pairs that started touching (Physics::Step)
//   2. pending Starts           every behaviour's Start before its first Update; then, in a new
//                               scene's first frame, the continuation queued with its load
//   3. Update
//   4. delayed calls that are due
//   5. timed sequences
//   6. tweens
//   7. render                   (the window's hook; nothing when headless)
//   8. end-of-frame waits
//   9. deferred structural changes: destroys, then a scene load, then the continuation
//      queued to run after a new scene's first frame
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

// A template builds an object tree and returns its root.
using Template = std::function<GameObject&()>;

class World {
  public:
    static World& Get();

    GameObject& CreateObject(std::string name, Transform* parent);
    // While building (templates, scene builders), new behaviours wait for the end of the
    // build to get Awake and OnEnable, so siblings exist when they look each other up.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool building() const { return building_ > 0; }

    void Frame();
    void Destroy(GameObject& object);
    // Removes one component (not the transform) at the end of the frame.
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Scene loading (through SceneManager).
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect at the end of the frame. afterStart runs in the new scene's first frame, right
    // after its behaviours' Start and before any Update.
    void LoadScene(const std::string& name, std::function<void()> afterStart = {});
    // Builds a scene at once (start of the program, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    // A scene load has been asked for and takes effect at the end of this frame.
    bool loadPending() const { return loadPending_; }
    // Told the name of every scene as it is loaded, after the old scene is gone and before the
    // new one is built.
    int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveSceneLoadedListener(int id);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    GameObject* FindByName(std::string_view name) const;

    // Phases supplied by other layers.
    std::function<void()> inputPhase;
    std::function<void()> tweenPhase;
    std::function<void()> renderPhase;

    // Destroys every object and forgets all scenes' state (tests, shutdown). Registered
    // scene builders are kept.
    void Clear();

  private:
    friend class GameObject;
    friend class Behaviour;
    void BehaviourAdded(Behaviour& b);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void RunStarts();
    void RunUpdates();
    void RunDeferred();
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void BuildScene(const std::string& name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> updaters_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentQueue_;
    std::vector<GameObject*> scratch_;
    int building_ = 0;
    uint64_t nextId_ = 1;
    bool listsDirty_ = false;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool loadPending_ = false;
    std::function<void()> pendingContinuation_;
    std::function<void()> continuation_;
    int64_t continuationFrame_ = -1;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextListener_ = 1;
};

// Copies a template into the scene: Awake and OnEnable run at once, Start before the next Update.
GameObject& Instantiate(const Template& t);
GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
inline void DontDestroyOnLoad(GameObject& o) {
    World::Get().DontDestroyOnLoad(o);
}

namespace SceneManager {
inline void LoadScene(const std::string& name, std::function<void()> afterStart = {}) {
    World::Get().LoadScene(name, std::move(afterStart));
}
inline const std::string& GetActiveSceneName() {
    return World::Get().activeSceneName();
}
} // namespace SceneManager
