#include "popups/UpdatePrompt.h"

#include "tests/promotion/EngagementOnMenu.h"

namespace {
TEST_F(Engagement, TheUpdatePromptShowsOnlyWhenTheStoreHasANewerVersion) {
    struct Case {
        const char* live;
        bool prompt;
    };
    // This build is version 0.1.0.
    const Case cases[] = {{"0.1.0", false},  {"0.2.0", true},     {"0.0.9", false}, {"0.1", false},
                          {"0.1.0.1", true}, {"0.1.0-rc1", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        RemoteConfig::liveVersion = c.live;
        SceneManager::LoadScene("Game"); // the screen that holds the prompt is built anew
        Frames(2);
        ASSERT_NE(UpdatePrompt::Current(), nullptr);
        EXPECT_EQ(UpdatePrompt::Current()->gameObject().activeSelf(), c.prompt);
    }
    EXPECT_TRUE(log.Contains("debug", "APK VERSION : 0.1.0 : LIVE VERSION : 0.2.0"));
    // Its update control opens the store app's page, as the store's web page on the desktop.
    opened.clear();
    UpdatePrompt::Current()->OpenGame();
    EXPECT_EQ(opened, std::vector<std::string>{kShareLink});
    EXPECT_FALSE(UpdatePrompt::Current()->gameObject().activeSelf());
}
} // namespace
