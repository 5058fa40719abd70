#include "platform/services/ServiceBanner.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
class ServiceBannerHold : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ServiceBanner::holdBack = [this] { return held; };
    }
    void TearDown() override {
        ServiceBanner::holdBack = {};
        UiTest::TearDown();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            Step();
    }
    static ServiceBanner::Request Unlocked(const char* title) {
        ServiceBanner::Request r;
        r.icon = 0xF091;
        r.heading = "Achievement unlocked";
        r.body = title;
        return r;
    }
    static GameObject* Card() {
        GameObject* c = GameObject::Find("ServiceBannerCard");
        return c && c->activeInHierarchy() ? c : nullptr;
    }
    bool held = false;
};

// A banner asked for during a full-screen ad or a popup's entrance waits for it to end; one on
// screen when it starts stands hidden and gets its whole time afterwards.
TEST_F(ServiceBannerHold, BannersWaitWhileHeldAndKeepTheirTime) {
    held = true;
    ServiceBanner::Show(Unlocked("Alpha"));
    Seconds(5.0);
    EXPECT_EQ(ServiceBanner::Showing(), "");
    EXPECT_EQ(ServiceBanner::WaitingCount(), 1u);
    held = false;
    Seconds(0.5);
    EXPECT_EQ(ServiceBanner::Showing(), "Achievement unlocked: Alpha");
    ASSERT_NE(Card(), nullptr);
    held = true;
    Step();
    EXPECT_EQ(Card(), nullptr);
    Seconds(10.0);
    EXPECT_EQ(ServiceBanner::Showing(), "Achievement unlocked: Alpha");
    held = false;
    Seconds(2.0);
    EXPECT_NE(Card(), nullptr);
    Seconds(2.0);
    EXPECT_EQ(ServiceBanner::Showing(), "");
}

// At rest the card stays below the row of top controls where the gem counter lies (175 units of
// the 1920-unit-high canvas), at a phone's size and in a landscape window.
TEST_F(ServiceBannerHold, TheCardRestsBelowTheGemCounterRow) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        Screen::Set(w, h);
        ServiceBanner::Show(Unlocked("Beta"));
        Seconds(1.0);
        ASSERT_NE(Card(), nullptr);
        const float unit = static_cast<float>(h) / 1920.0f;
        EXPECT_LE(Card()->GetComponent<RectTransform>()->screenRect().max().y,
                  static_cast<float>(h) - 185.0f * unit)
            << w << "x" << h;
        ServiceBanner::DismissAll();
        Step();
    }
}
} // namespace
