#include "tests/support/WidgetTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "effects/DailyBonusEntrance.h"
#include "effects/PopupEntrance.h"
#include "platform/app/PlayerSettings.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"

namespace {
class PopupAnimationTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = &MakeCanvas();
        popupObj = &MakeRect("Popup", canvas->transform());
        scaled[0] = &MakeRect("Box", popupObj->transform());
        scaled[1] = &MakeRect("Title", popupObj->transform());
        slid = &MakeRect("Buttons", popupObj->transform(), {30, 120});
        plain = &GameObject::Create("Plain", &popupObj->transform());
        plain->transform().SetLocalPosition({5, 7, 0});
    }
    void TearDown() override {
        PopupEntrance::refreshThemes = {};
        WidgetTest::TearDown();
    }
    PopupEntrance& AddPopup() {
        PopupEntrance& p = popupObj->AddComponent<PopupEntrance>();
        p.scaleObjects = {scaled[0], scaled[1]};
        p.moveObjects = {slid, plain};
        return p;
    }
    Vector2 SlidPos() const { return slid->GetComponent<RectTransform>()->anchoredPosition; }

    Canvas* canvas = nullptr;
    GameObject* popupObj = nullptr;
    GameObject* scaled[2] = {};
    GameObject* slid = nullptr;
    GameObject* plain = nullptr;
};

TEST_F(PopupAnimationTest, ElementsStartAQuarterSecondInATenthApartAndEachLastsHalfASecond) {
    int refreshes = 0;
    PopupEntrance::refreshThemes = [&] { ++refreshes; };
    AddPopup();
    Frame(); // the first frame pops it in
    const double t0 = now;
    EXPECT_EQ(refreshes, 1);

    struct Element {
        const char* name;
        float delay;
        std::function<float()> read;
        float atCall, rest;
        double started = -1.0, ended = -1.0;
    };
    // The delays run on across both lists, 0.1 s apart: scaled elements at 0.25 and 0.35, sliding
    // ones at 0.45 and 0.55. Scales start from 0 and slides from y = -1000.
    std::vector<Element> elements = {
        {"scaled 0", 0.25f, [&] { return scaled[0]->transform().localScale().x; }, 0.0f, 1.0f},
        {"scaled 1", 0.35f, [&] { return scaled[1]->transform().localScale().x; }, 0.0f, 1.0f},
        {"slid by anchor", 0.45f, [&] { return SlidPos().y; }, -1000.0f, 120.0f},
        {"slid locally", 0.55f, [&] { return plain->transform().localPosition().y; }, -1000.0f, 7.0f},
    };
    for (const Element& e : elements)
        EXPECT_EQ(e.read(), e.atCall) << e.name << " is placed at once";
    // The slide moves y only; x stays at its rest value throughout.
    EXPECT_EQ(SlidPos().x, 30.0f);
    EXPECT_EQ(plain->transform().localPosition().x, 5.0f);

    // The last element ends at 0.55 + 0.5 = 1.05 s, so 1.5 s covers all of them.
    while (now - t0 < 1.5) {
        Frame();
        for (Element& e : elements) {
            const float v = e.read();
            if (e.started < 0 && v != e.atCall) e.started = now;
            // Leaving the rest value clears the end time again. An overshoot that merely passes
            // through it is not taken for the end; the moment it settles is.
            if (v != e.rest)
                e.ended = -1.0;
            else if (e.ended < 0)
                e.ended = now;
        }
    }
    for (const Element& e : elements) {
        SCOPED_TRACE(e.name);
        EXPECT_GE(e.started - t0, e.delay - 1e-6);
        EXPECT_LE(e.started - t0, e.delay + 2 * dt);
        EXPECT_GE(e.ended - t0, e.delay + 0.5 - 1e-6);
        EXPECT_LE(e.ended - t0, e.delay + 0.5 + 2 * dt);
    }
    EXPECT_EQ(SlidPos(), Vector2(30, 120));
    EXPECT_EQ(plain->transform().localPosition(), Vector3(5, 7, 0));
}

TEST_F(PopupAnimationTest, WithReducedMotionThePopupFadesInWhereItStands) {
    Prefs::OpenInMemory();
    PlayerSettings::SetReducedMotion(true);
    AddPopup();
    Frame();
    const CanvasGroup* group = popupObj->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    float lastAlpha = group->alpha;
    EXPECT_LT(lastAlpha, 0.5f);
    for (int i = 0; i < 30; ++i) {
        // Every element at rest from the first frame: no pop, no slide.
        EXPECT_EQ(scaled[0]->transform().localScale(), Vec3::one);
        EXPECT_EQ(SlidPos(), Vector2(30, 120));
        EXPECT_GE(group->alpha, lastAlpha);
        lastAlpha = group->alpha;
        Frame();
    }
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// Guards the remembered rest position. Reading it again from an element that stands at -1000 or
// halfway would make that place the new target.
TEST_F(PopupAnimationTest, ReopenedPopupStillSlidesToItsRestPosition) {
    struct Case {
        const char* name;
        std::function<void(PopupEntrance&)> open;
    };
    const Case cases[] = {
        {"opened while off, so its first frame pops it in again",
         [this](PopupEntrance& p) {
             p.gameObject().SetActive(false);
             Frame();
             p.TweenIn();
         }},
        {"closed mid-slide and opened again",
         [this](PopupEntrance& p) {
             // The anchored slide runs from 0.45 to 0.95 s, so 0.7 s catches it in the middle.
             Run(0.7);
             EXPECT_GT(SlidPos().y, -1000.0f);
             EXPECT_LT(SlidPos().y, 120.0f);
             p.TweenOut();
             EXPECT_FALSE(p.gameObject().activeSelf());
             Run(0.2);
             p.TweenIn();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds new objects and repoints the fixture's members to them, so AddPopup has to come
        // after it.
        SetUp();
        PopupEntrance& popup = AddPopup();
        c.open(popup);
        EXPECT_TRUE(popup.gameObject().activeSelf());
        Run(1.5);
        EXPECT_EQ(SlidPos(), Vector2(30, 120));
        EXPECT_EQ(plain->transform().localPosition(), Vector3(5, 7, 0));
        EXPECT_EQ(scaled[1]->transform().localScale(), Vec3::one);
    }
}

TEST_F(PopupAnimationTest, DailyBonusPopsInLikeAPopupAndPublishesItself) {
    std::vector<std::string> lines;
    const int listener =
        Log::AddListener([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    DailyBonusEntrance& bonus = popupObj->AddComponent<DailyBonusEntrance>();
    bonus.scaleObjects = {scaled[0]};
    bonus.moveObjects = {slid};
    EXPECT_EQ(DailyBonusEntrance::Current(), &bonus);
    Frame();
    EXPECT_EQ(scaled[0]->transform().localScale(), Vec3::zero);
    EXPECT_EQ(SlidPos(), Vector2(30, -1000));
    Run(1.0);
    EXPECT_EQ(scaled[0]->transform().localScale(), Vec3::one);
    EXPECT_EQ(SlidPos(), Vector2(30, 120));
    Log::RemoveListener(listener);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " ---- Menu In"), 1);

    GameObject::Destroy(*popupObj);
    Frame();
    EXPECT_EQ(DailyBonusEntrance::Current(), nullptr);
}
} // namespace
