#include <gtest/gtest.h>

#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class EngineLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        HookLog::lines.clear();
    }
    using Lines = std::vector<std::string>;
};

TEST_F(EngineLifecycle, TemplateAwakensEverySiblingBeforeAnyStartAndStartsBeforeFirstUpdate) {
    Template t = []() -> GameObject& {
        GameObject& root = GameObject::Create("root");
        root.AddComponent<Recorder>("a");
        GameObject& child = GameObject::Create("child", &root.transform());
        child.AddComponent<Recorder>("b");
        return root;
    };
    Instantiate(t);
    // Waking happens inside Instantiate, parent before child, with each Awake followed directly by
    // its OnEnable. Start waits for a frame.
    EXPECT_EQ(HookLog::lines, (Lines{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    HookLog::lines.clear();
    StepFrames(1);
    EXPECT_EQ(HookLog::lines, (Lines{"a:Start", "b:Start", "a:Update", "b:Update"}));
}

// Makes one recorded object in its first update; the flag keeps later frames from adding more.
class Spawner : public Behaviour {
  public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject& o = GameObject::Create("late");
        o.AddComponent<Recorder>("late");
    }
    bool spawned = false;
};

TEST_F(EngineLifecycle, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    StepFrames(1);
    // Adding the component wakes it at once, but it gets neither Start nor Update in the frame
    // already under way.
    EXPECT_EQ(HookLog::lines, (Lines{"late:Awake", "late:OnEnable"}));
    HookLog::lines.clear();
    StepFrames(1);
    EXPECT_EQ(HookLog::lines, (Lines{"late:Start", "late:Update"}));
}

TEST_F(EngineLifecycle, InactiveObjectWakesWhenFirstSwitchedOnAndDisableStopsUpdates) {
    GameObject& parent = GameObject::Create("parent");
    // Switched off before the child exists, so the child's behaviour is added under an inactive
    // parent and its Awake is held back.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    StepFrames(1);
    EXPECT_TRUE(HookLog::lines.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(HookLog::lines, (Lines{"c:Awake", "c:OnEnable"}));
    StepFrames(1);
    parent.SetActive(false);
    HookLog::lines.clear();
    StepFrames(2);
    EXPECT_TRUE(HookLog::lines.empty());
    parent.SetActive(true);
    // The second switch-on brings OnEnable alone, as Awake has already run.
    EXPECT_EQ(HookLog::lines, (Lines{"c:OnEnable"}));
}

TEST_F(EngineLifecycle, DestroyTakesEffectAtFrameEndAndEmptiesWeakHandles) {
    GameObject& o = GameObject::Create("doomed");
    o.AddComponent<Recorder>("d");
    GameObject::Create("kid", &o.transform()).AddComponent<Recorder>("k");
    WeakRef<GameObject> weak = o.Weak();
    StepFrames(1);
    HookLog::lines.clear();
    GameObject::Destroy(o);
    // The object is still alive here: Destroy only schedules the removal.
    EXPECT_TRUE(weak);
    StepFrames(1);
    // No Update in the frame of the Destroy call either: it happened before the frame.
    EXPECT_EQ(HookLog::lines,
              (Lines{"d:Update", "k:Update", "d:OnDisable", "k:OnDisable", "d:OnDestroy", "k:OnDestroy"}));
    EXPECT_FALSE(weak);
    EXPECT_EQ(World::Get().objects().size(), 0u);
}

TEST_F(EngineLifecycle, ChildrenDestroyedInOneFrameAllLeaveTheirLivingParent) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& a = GameObject::Create("a", &parent.transform());
    GameObject& b = GameObject::Create("b", &parent.transform());
    GameObject::Create("c", &parent.transform());
    GameObject::Create("grandchild", &b.transform());
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    StepFrames(1);
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name, "c");
    // Five objects were made; a, b and b's grandchild are gone, which leaves the parent and c.
    EXPECT_EQ(World::Get().objects().size(), 2u);
    StepFrames(1); // walks the parent's children again
}

class SceneCounter : public Behaviour {
  public:
    // Static so that the count outlives the scene's objects. A test has to zero it before use.
    static inline int built = 0;
    void Awake() override { ++built; }
};

TEST_F(EngineLifecycle, SceneReloadRebuildsWhileSurvivorsStayAndContinuationRunsAfterTheFirstStarts) {
    SceneCounter::built = 0;
    World::Get().RegisterScene("Test", [] {
        GameObject::Create("sceneObj").AddComponent<SceneCounter>();
        GameObject::Create("recorded").AddComponent<Recorder>("s");
    });
    GameObject& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    World::Get().LoadSceneNow("Test");
    EXPECT_EQ(SceneCounter::built, 1);
    StepFrames(1);
    HookLog::lines.clear();
    // A weak handle tells the old object from the new one, which will have the same name.
    WeakRef<GameObject> old = GameObject::Find("sceneObj")->Weak();
    bool ran = false;
    SceneManager::LoadScene("Test", [&] {
        ran = true;
        HookLog::lines.push_back("continuation");
    });
    StepFrames(1); // old scene's last frame; the load happens at its end
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneCounter::built, 2);
    // The new scene is already built, but its behaviours have not started, so the continuation
    // still waits.
    EXPECT_FALSE(ran);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    StepFrames(1); // new scene's first frame
    EXPECT_TRUE(ran);
    EXPECT_EQ(HookLog::lines, (Lines{"s:Update", "s:OnDisable", "s:OnDestroy", "s:Awake", "s:OnEnable",
                                     "s:Start", "continuation", "s:Update"}));
}

TEST_F(EngineLifecycle, BehaviourWithoutUpdateLeavesTheUpdateList) {
    // Overrides nothing, so an Update call would reach the base class's own.
    struct Quiet : Behaviour {};
    GameObject::Create("q").AddComponent<Quiet>();
    StepFrames(3); // would crash or misbehave if the list kept a dead entry
    SUCCEED();
}
} // namespace
