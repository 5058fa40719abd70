/*
 * Owns the scene objects and drives them from creation to freeing. A new behaviour gets Awake and
 * OnEnable at once, or when the outermost build ends, then waits in pendingStart_ until RunStarts
 * calls Start and adds it to updaters_. Destroy and LoadScene only mark and queue; RunDeferred,
 * the last step of Frame, carries them out. The behaviour lists hold raw pointers into objects_,
 * so DestroyNow and DestroyComponentNow take a behaviour out of them before freeing it.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

// Never destroyed, so nothing depends on the order statics go at exit.
World& World::Get() {
    static World* instance = new World;
    return *instance;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> o(new GameObject(std::move(name)));
    o->id_ = nextId_++;
    GameObject& ref = *o;
    objects_.push_back(std::move(o));
    if (parent) ref.transform_.SetParent(parent, false);
    return ref;
}

void World::BehaviourAdded(Behaviour& b) {
    if (building_ > 0) {
        pendingAwake_.push_back(&b);
        return;
    }
    if (b.gameObject().activeInHierarchy()) EnableBehaviour(b);
}

// Builds nest, and only the outermost end wakes the waiting behaviours: with building_ at 2, the
// first call just lowers it to 1.
void World::EndBuild() {
    if (--building_ > 0) return;
    building_ = 0;
    // Awake and OnEnable may build further objects; those run at once.
    std::vector<Behaviour*> batch;
    // Swapping leaves pendingAwake_ empty, so a build begun inside Awake fills and flushes its own
    // list without disturbing this loop.
    batch.swap(pendingAwake_);
    for (Behaviour* b : batch)
        if (!b->gameObject().destroyPending_ && b->gameObject().activeInHierarchy()) EnableBehaviour(*b);
}

// Takes a behaviour through whichever of Awake, OnEnable and queueing for Start it still lacks.
// Each flag is set before its callback, so a nested call from inside the callback can't run it
// twice.
void World::EnableBehaviour(Behaviour& b) {
    if (building_ > 0 && !b.awoken_) return; // EndBuild wakes it
    if (b.gameObject().destroyPending_ && !b.awoken_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
        // Awake may have switched the object off or the behaviour off.
        if (!b.gameObject().activeInHierarchy()) return;
    }
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.OnEnable();
    }
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.push_back(&b);
    }
}

void World::DisableBehaviour(Behaviour& b) {
    Scheduler::Get().StopAll(&b);
    // OnDisable is called only to match an earlier OnEnable, so a second disable does nothing
    // here.
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.OnDisable();
    }
}

void World::RunStarts() {
    // Behaviours queued during this phase start in it too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->startQueued_ = false;
        pendingStart_[i] = nullptr;
        b->Start();
        updaters_.push_back(b);
    }
    std::erase(pendingStart_, nullptr);
}

void World::RunUpdates() {
    const size_t n = updaters_.size();
    bool drop = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updaters_[i];
        if (!b || !b->wantsUpdate_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
        b->Update();
        drop |= !b->wantsUpdate_;
    }
    // A behaviour dropped here is out for good, because only RunStarts adds to updaters_ and it
    // does so once per behaviour. One that is merely disabled or inactive is skipped above and
    // keeps its place.
    if (drop) std::erase_if(updaters_, [](Behaviour* b) { return !b || !b->wantsUpdate_; });
}

void World::Frame() {
    if (inputPhase) inputPhase();
    MainThreadQueue::Drain();
    Physics::Step();
    RunStarts();
    // A continuation queued with a scene load runs once the new scene's behaviours have started,
    // before anything of that frame is updated or drawn.
    if (continuation_ && Time::frameCount() >= continuationFrame_) {
        // Moved to a local first, since fn may load a scene at once, and BuildScene resets
        // continuation_.
        auto fn = std::move(continuation_);
        continuation_ = {};
        fn();
    }
    RunUpdates();
    Scheduler::Get().StepDelayedCalls();
    Scheduler::Get().StepSequences();
    if (tweenPhase) tweenPhase();
    if (renderPhase) renderPhase();
    Scheduler::Get().StepEndOfFrame();
    RunDeferred();
}

// The whole subtree is marked at once, so lookups skip it for the rest of the frame, but only its
// root is queued. Destroying a child of a marked object therefore returns early.
void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    scratch_.clear();
    CollectSubtree(object, scratch_);
    for (GameObject* o : scratch_)
        o->destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) return;
    if (std::find(componentQueue_.begin(), componentQueue_.end(), &component) == componentQueue_.end())
        componentQueue_.push_back(&component);
}

void World::DestroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Disabling first puts OnDisable before OnDestroy. The second ForgetOwner drops whatever
        // OnDestroy scheduled, as the behaviour is freed below.
        DisableBehaviour(*b);
        Scheduler::Get().ForgetOwner(b);
        if (b->awoken_) b->OnDestroy();
        Scheduler::Get().ForgetOwner(b);
        std::erase(updaters_, b);
        std::erase(pendingStart_, b);
        std::erase(pendingAwake_, b);
    }
    std::erase_if(owner.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform_.children())
        CollectSubtree(c->gameObject(), out);
}

// Ends and frees one subtree. All of it is marked before any callback runs, and nothing is freed
// until the last OnDestroy has returned, so these callbacks can still reach the other dying
// objects.
void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> dying;
    CollectSubtree(root, dying);
    for (GameObject* o : dying) {
        o->destroyPending_ = true;
        o->freeing_ = true;
    }
    if (root.activeInHierarchy()) root.Deactivate();
    Scheduler& scheduler = Scheduler::Get();
    for (GameObject* o : dying) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                scheduler.ForgetOwner(b);
                if (b->awoken_) b->OnDestroy();
                scheduler.ForgetOwner(b); // OnDestroy may have scheduled more
                b->wantsUpdate_ = false;
            }
        }
    }
    // Reads each behaviour's game object, so the lists must be purged before objects_ releases it.
    auto isDying = [](Behaviour* b) { return b && b->gameObject().destroyPending_; };
    std::erase_if(updaters_, isDying);
    std::erase_if(pendingStart_, isDying);
    std::erase_if(pendingAwake_, isDying);
    if (Transform* p = root.transform_.parent_) std::erase(p->children_, &root.transform_);
    root.transform_.parent_ = nullptr;
    // Free children before parents are gone from each other's lists: each dies as a set. Only
    // this subtree: another object waiting in the destroy queue is still linked to its parent.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freeing_; });
}

// Components go first, then objects, then a scene load. The loops repeat because OnDisable and
// OnDestroy may queue more work, which is then done in the same frame.
void World::RunDeferred() {
    while (!componentQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(componentQueue_);
        for (Component* c : batch) {
            // Skip components whose object is going anyway (or is gone).
            bool found = false;
            // The queued pointer may already be stale, so it is only compared with the components
            // still owned, and dereferenced only on a match.
            for (const auto& o : objects_) {
                if (o->destroyPending_) continue;
                for (const auto& p : o->components_)
                    found |= p.get() == c;
            }
            if (found) DestroyComponentNow(*c);
        }
    }
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue_);
        for (GameObject* o : batch) {
            // An earlier entry in the batch may have freed this object along with its subtree, so
            // its address is looked up before use.
            const bool alive =
                std::any_of(objects_.begin(), objects_.end(),
                            [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
            if (alive) DestroyNow(*o);
        }
    }
    if (loadPending_) {
        loadPending_ = false;
        BuildScene(pendingScene_);
        if (pendingContinuation_) {
            continuation_ = std::move(pendingContinuation_);
            pendingContinuation_ = {};
            // Frame 10 loading a scene gives 11, so the continuation waits for the next frame's
            // RunStarts.
            continuationFrame_ = Time::frameCount() + 1;
        }
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because BuildScene tests only roots; the object's whole tree
    // survives with it.
    object.transform_.root()->gameObject().surviveLoads_ = true;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({name, std::move(builder)});
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

// Only records the request. A second call before the end of the frame replaces both the name and
// the continuation, even with an empty one.
void World::LoadScene(const std::string& name, std::function<void()> afterStart) {
    pendingScene_ = name;
    loadPending_ = true;
    pendingContinuation_ = std::move(afterStart);
}

void World::LoadSceneNow(const std::string& name) {
    BuildScene(name);
}

void World::BuildScene(const std::string& name) {
    const SceneEntry* entry = nullptr;
    for (const auto& s : scenes_)
        if (s.name == name) entry = &s;
    // An unknown name leaves the current scene as it is.
    if (!entry) return;
    // Everything not marked to survive goes, with OnDisable and OnDestroy.
    std::vector<GameObject*> roots;
    // Roots are collected first because DestroyNow erases from objects_, which would invalidate
    // this iteration.
    for (const auto& o : objects_)
        if (!o->transform_.parent_ && !o->surviveLoads_ && !o->destroyPending_) roots.push_back(o.get());
    for (GameObject* r : roots)
        DestroyNow(*r);
    // A continuation still waiting for the old scene is dropped; RunDeferred sets the new one
    // after this returns.
    continuation_ = {};
    activeScene_ = name;
    for (auto& [id, fn] : sceneListeners_)
        fn(name);
    BeginBuild();
    entry->builder();
    EndBuild();
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    sceneListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneListeners_, [id](const auto& p) { return p.first == id; });
}

// Returns the earliest created match, since objects_ keeps creation order. Inactive objects are
// not found.
GameObject* World::FindByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void World::Clear() {
    for (auto& o : objects_)
        o->surviveLoads_ = false;
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform_.parent_) roots.push_back(o.get());
    for (GameObject* r : roots)
        DestroyNow(*r);
    // The lists and the scheduler are emptied after the destroy callbacks, which may have added to
    // them. Scene builders and load listeners stay registered.
    objects_.clear();
    pendingAwake_.clear();
    pendingStart_.clear();
    updaters_.clear();
    destroyQueue_.clear();
    componentQueue_.clear();
    building_ = 0;
    activeScene_.clear();
    loadPending_ = false;
    pendingContinuation_ = {};
    continuation_ = {};
    Scheduler::Get().Clear();
}

GameObject& Instantiate(const Template& t) {
    World& w = World::Get();
    w.BeginBuild();
    GameObject& root = t();
    w.EndBuild();
    return root;
}

GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World& w = World::Get();
    w.BeginBuild();
    GameObject& root = t();
    // Parented first, because the position and rotation given are world values and are converted
    // through the parent. It all happens inside the build, so Awake already sees the final
    // placement.
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    w.EndBuild();
    return root;
}
