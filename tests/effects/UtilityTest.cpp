#include <gtest/gtest.h>

#include <algorithm>

#include "effects/AlphaFades.h"
#include "effects/Utility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Singleton.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class UtilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
        tween::Install();
    }
    void TearDown() override {
        // The reset comes first, so the store is still open while the process state is torn down.
        ResetProcessState();
        Prefs::Close();
    }
};

TEST_F(UtilityTest, DefaultsAreStoredOnlyUnderMissingKeysWhateverTheTypeThere) {
    Prefs::SetString("name", "kept");
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetInt("count", 3);
    // Each default has another type than the stored value. A check that looked only for a value of
    // its own type would find the key missing and overwrite it.
    Utility::SetPrefDefault("name", 7);
    Utility::SetPrefDefault("volume", std::string("loud"));
    Utility::SetPrefDefault("count", 9.0f);
    EXPECT_EQ(Prefs::GetString("name"), "kept");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetInt("count"), 3);

    Utility::SetPrefDefault("newInt", 4);
    Utility::SetPrefDefault("newFloat", 1.25f);
    Utility::SetPrefDefault("newString", std::string("on"));
    EXPECT_EQ(Prefs::GetInt("newInt"), 4);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("newFloat"), 1.25f);
    EXPECT_EQ(Prefs::GetString("newString"), "on");
    EXPECT_TRUE(Utility::HasPref("newInt"));
    EXPECT_FALSE(Utility::HasPref("absent"));
}

TEST_F(UtilityTest, ShuffleKeepsTheValuesAndSearchFindsTheLastOne) {
    std::vector<int> empty, one{5};
    EXPECT_TRUE(Utility::Shuffle(empty).empty());
    EXPECT_EQ(Utility::Shuffle(one), std::vector<int>{5});
    // Over many seeds every order of three comes out, and nothing but those orders.
    std::set<std::vector<int>> seen;
    // Three values have 3! = 6 orders, and 200 seeds make a missing one very unlikely for a fair
    // shuffle. The seeds are fixed, so the outcome is the same on every run.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        std::vector<int> v{1, 2, 3};
        std::vector<int>& same = Utility::Shuffle(v);
        // Shuffle works in place and returns its argument, not a copy.
        EXPECT_EQ(&same, &v);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);

    const std::vector<int> values{4, 8, 15};
    // 15 is the last element, which a search that stopped one short would miss.
    EXPECT_TRUE(Utility::Contains(values, 15));
    EXPECT_FALSE(Utility::Contains(values, 16));
    EXPECT_FALSE(Utility::Contains(std::vector<int>{}, 0));
}

TEST_F(UtilityTest, TheFirstUtilitySurvivesLoadsAndALaterOneDestroysItself) {
    World::Get().RegisterScene("First", [] { GameObject::Create("Util").AddComponent<Utility>(); });
    World::Get().RegisterScene("Second", [] { GameObject::Create("Util2").AddComponent<Utility>(); });
    World::Get().LoadSceneNow("First");
    Utility* first = Utility::Current();
    ASSERT_NE(first, nullptr);
    World::Get().LoadScene("Second");
    StepFrames(2);
    EXPECT_EQ(Utility::Current(), first);
    EXPECT_EQ(GameObject::Find("Util2"), nullptr);
    EXPECT_NE(GameObject::Find("Util"), nullptr);
}

TEST_F(UtilityTest, SetActiveWithDelayWaitsScaledSeconds) {
    Utility& u = GameObject::Create("Util").AddComponent<Utility>();
    GameObject& target = GameObject::Create("Target");
    u.SetActiveWithDelay(target, false, 0.5f);
    StepFrames(20); // 0.33 s
    EXPECT_TRUE(target.activeSelf());
    Time::SetTimeScale(0.0f);
    // A full second of real time passes here without counting. The 20 frames before and the 12
    // after add up to 0.53 s of scaled time, just past the delay of 0.5 s.
    StepFrames(60);
    EXPECT_TRUE(target.activeSelf());
    Time::SetTimeScale(1.0f);
    StepFrames(12);
    EXPECT_FALSE(target.activeSelf());
}

TEST_F(UtilityTest, FillAnimationsEndWithTheirOwnSwitchAndDropTheirMarker) {
    GameObject& a = GameObject::Create("A");
    Image& ia = a.AddComponent<Image>();
    ia.fillAmount = 0.0f;
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Image>().fillAmount = 1.0f;
    // The object starts switched off, and AnimateFill has to switch it on for the fill to be seen.
    // The last argument says whether it stays on at the end.
    a.SetActive(false);
    Utility::AnimateFill(a, 1.0f, 0.5f, 0.0f, tween::EaseType::linear, false);
    Utility::AnimateFill(b, 0.0f, 0.5f, 0.0f, tween::EaseType::linear, true);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_NE(a.GetComponent<AlphaFades>(), nullptr);
    StepFrames(15);
    // After 0.25 s of 0.5 s a linear fill is near one half; the wide bounds allow for a frame more
    // or less.
    EXPECT_GT(ia.fillAmount, 0.2f);
    EXPECT_LT(ia.fillAmount, 0.8f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(ia.fillAmount, 1.0f);
    // The first one asked to end switched off, though the later call asked to stay on.
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(b.GetComponent<AlphaFades>(), nullptr);

    GameObject& plain = GameObject::Create("NoImage");
    // The call asks for the object to be off at the end, but without an Image there is no
    // animation whose end could do so.
    Utility::AnimateFill(plain, 1.0f, 0.1f, 0.0f, tween::EaseType::linear, false);
    StepFrames(20);
    EXPECT_TRUE(plain.activeSelf()); // nothing animated, nothing ended
}

// Passing its own type to the base lets Instance return a Manager reference.
class Manager : public Singleton<Manager> {};

TEST_F(UtilityTest, SingletonMakesAControllerAndALaterOneGoes) {
    Manager& made = Manager::Instance();
    EXPECT_EQ(made.gameObject().name, "Controller");
    EXPECT_EQ(&Manager::Instance(), &made);
    GameObject& extra = GameObject::Create("Extra");
    extra.AddComponent<Manager>();
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("Extra"), nullptr);
    EXPECT_EQ(&Manager::Instance(), &made);
    GameObject::Destroy(made.gameObject());
    StepFrames(1);
    // Asks through Existing because Instance would make a new controller.
    EXPECT_EQ(Manager::Existing(), nullptr);
}
} // namespace
