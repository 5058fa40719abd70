#include "effects/StartupAnchor.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class StartupAnchorTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(StartupAnchorTest, AStartupAnchorSurvivesAndLoadsTheNextScene) {
    World::Get().RegisterScene("MainScene", [] { GameObject::Create("MainThing"); });
    World::Get().RegisterScene("Boot", [] { GameObject::Create("Anchor").AddComponent<StartupAnchor>(); });
    World::Get().LoadSceneNow("Boot");
    StepFrames(1);
    EXPECT_EQ(World::Get().activeSceneName(), "MainScene");
    EXPECT_NE(GameObject::Find("Anchor"), nullptr);
    EXPECT_NE(GameObject::Find("MainThing"), nullptr);
}
} // namespace
