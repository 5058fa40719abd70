#include "tests/gameplay/GameSceneFixture.h"

#include <string>
#include <vector>

#include "platform/app/PlayerSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "popups/PopupsHub.h"
#include "screens/UiRoot.h"

namespace {
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max().x <= outer.max().x + 0.5f && inner.max().y <= outer.max().y + 0.5f;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f &&
           b.min.y < a.max().y - 0.5f;
}

class SettingsPopupLayout : public GameScene {
  protected:
    static Transform& Card() { return *UiRoot::Current()->transform().Find("Popups/Settings_Popup/Card"); }
    void Open() {
        tween::Install();
        UiEvents::Install();
        PopupsHub::Current()->PressButton("Settings_Open");
        Frames(90); // the entrance is over
    }
    // The card's controls, as a tap reaches them.
    static std::vector<GameObject*> Controls() {
        std::vector<GameObject*> out;
        for (GameObject* c : UiEvents::ActiveControls())
            if (c->transform().IsChildOf(Card())) out.push_back(c);
        return out;
    }
};

TEST_F(SettingsPopupLayout, EveryControlLiesInsideTheCardAndClearOfTheOthersAtEveryScreenSize) {
    Open();
    const struct { int w, h; } sizes[] = {{540, 960}, {390, 844}, {360, 640}, {1280, 720}, {1920, 1080}};
    for (const auto& size : sizes) {
        Screen::Set(size.w, size.h);
        Frames(1);
        const UiRect card = Card().gameObject().GetComponent<RectTransform>()->screenRect();
        ASSERT_GT(card.size.y, static_cast<float>(size.h) * 0.5f) << "the card is up";
        EXPECT_TRUE(Inside(card, {{0, 0}, {static_cast<float>(size.w), static_cast<float>(size.h)}}))
            << size.w << "x" << size.h;
        const std::vector<GameObject*> controls = Controls();
        ASSERT_GE(controls.size(), 14u) << size.w << "x" << size.h;
        for (size_t i = 0; i < controls.size(); ++i) {
            const UiRect a = controls[i]->GetComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(a, card)) << controls[i]->name << " at " << size.w << "x" << size.h;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(a, controls[j]->GetComponent<RectTransform>()->screenRect()))
                    << controls[i]->name << " and " << controls[j]->name << " at " << size.w << "x" << size.h;
        }
    }
}

TEST_F(SettingsPopupLayout, EveryChangeShowsItsNewValueAtOnce) {
    Open();
    const auto value = [](const char* path) {
        return Card().Find(path)->gameObject().GetComponent<Text>()->text;
    };
    EXPECT_EQ(value("Music/Value"), "100%");
    EXPECT_EQ(value("TextSize/Settings_TextSize/label"), "NORMAL");
    PopupsHub::Current()->PressButton("Settings_MusicDown");
    PopupsHub::Current()->PressButton("Settings_TextSize");
    PopupsHub::Current()->PressButton("Settings_Contrast");
    EXPECT_EQ(value("Music/Value"), "90%");
    EXPECT_EQ(value("TextSize/Settings_TextSize/label"), "LARGE");
    EXPECT_EQ(value("Contrast/Settings_Contrast/label"), "ON");
    EXPECT_FLOAT_EQ(Text::sizeScale, 1.25f);
}
} // namespace
