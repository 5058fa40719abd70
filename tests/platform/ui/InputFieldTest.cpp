#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
class InputFieldTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        Image& box = MakeImage("PromoCode", canvas.transform(), {0, 0}, {600, 100});
        field = &box.gameObject().AddComponent<InputField>();
        field->textComponent = &MakeRect("text", box.transform(), {0, 0}, {560, 80}).AddComponent<Text>();
        Text& hint = MakeRect("hint", box.transform(), {0, 0}, {560, 80}).AddComponent<Text>();
        hint.text = "Enter code";
        field->placeholder = &hint;
        // Neither label takes hits, so a tap anywhere in the box lands on the box itself, which
        // carries the field.
        field->textComponent->raycastTarget = hint.raycastTarget = false;
        field->onEndEdit.push_back([this](const std::string& s) { ended.push_back(s); });
        Step();
    }
    void Type(const std::string& s) {
        Step([&] { Input::AddText(s); });
    }
    // Down and up go into separate frames, so repeated presses each register as a new one.
    void Press(KeyCode k) {
        Step([&] { Input::KeyDown(k); });
        Step([&] { Input::KeyUp(k); });
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndBackspaceRemovesWholeCodepoints) {
    Type("ignored");
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(field->placeholder->enabled());

    Tap({270, 480});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(UiEvents::TextInputFocused());
    Type("ab");
    // Two bytes but one codepoint: the single Backspace below must remove both.
    Type("\xC3\xA9"); // é
    EXPECT_EQ(field->text, "ab\xC3\xA9");
    EXPECT_EQ(field->textComponent->text, "ab\xC3\xA9");
    EXPECT_FALSE(field->placeholder->enabled());
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "ab");
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace); // nothing left to remove
    EXPECT_EQ(field->text, "");
    // Emptying the field does not end the edit.
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsCodepointsAndEnterEndsTheEdit) {
    field->characterLimit = 4;
    ASSERT_TRUE(UiEvents::ClickByName("PromoCode"));
    Type("\xC3\xA9t\xC3\xA9");
    // Three codepoints are already there, in five bytes, so the limit of 4 leaves room for X
    // alone.
    Type("\tXYZ"); // control characters are dropped, the rest is cut at the limit
    EXPECT_EQ(field->text, "\xC3\xA9t\xC3\xA9X");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"\xC3\xA9t\xC3\xA9X"});
    Type("more");
    EXPECT_EQ(field->text, "\xC3\xA9t\xC3\xA9X");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditButPressInsideKeepsIt) {
    Tap({270, 480});
    Type("7");
    // The box spans x 120 to 420 and y 455 to 505 in pixels.
    Tap({280, 485}); // on the field again
    EXPECT_TRUE(field->isFocused());
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"7"});
}
} // namespace
