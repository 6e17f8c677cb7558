// Typing into a text field: focus by click, UTF-8 text, Backspace, Return.
#include "platform/ui/InputField.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Two fields on the 540×960 screen: the level field at pixels 220..320 × 330..430
// and a second one lower down.
class InputFieldTest : public testing::Test {
 protected:
  InputFieldTest() {
    canvas = world.CreateObject("UI")->AddComponent<Canvas>();
    field = AddField("JumpLevel", {270, 580});
    other = AddField("Other", {270, 200});
    field->onValueChanged.push_back([this](const std::string& t) { changes.push_back(t); });
    field->onSubmit.push_back([this](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit.push_back([this](const std::string& t) { ended.push_back(t); });
  }

  InputField* AddField(const char* name, glm::vec2 centre) {
    SceneObject* o = world.CreateObject(name, &canvas->gameObject());
    o->AddComponent<UiRect>()->SetCanvasPosition(centre);
    return o->AddComponent<InputField>();
  }

  void Click(glm::vec2 pixel) {
    ui::PointerDown(world, pixel, ui::kMouseFinger);
    ui::PointerUp(world, pixel, ui::kMouseFinger);
  }

  World world;
  Canvas* canvas = nullptr;
  InputField* field = nullptr;
  InputField* other = nullptr;
  std::vector<std::string> changes, submitted, ended;
};

// Canvas positions count up from the bottom and pixels down from the top, so the field centred at
// 580 is hit at 960 - 580 = 380 and the other at 960 - 200 = 760.
const glm::vec2 kOnField(270, 380), kOnOther(270, 760), kOnNothing(30, 30);

TEST_F(InputFieldTest, TypingNeedsTheFocusAClickGives) {
  ui::TextInput(world, "12");
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(ui::HasTextFocus(world));

  Click(kOnField);
  EXPECT_TRUE(field->isFocused());
  ui::TextInput(world, "12");
  ui::TextInput(world, "é\n3");  // one line: the line break is dropped
  EXPECT_EQ(field->text(), "12é3");
  ui::KeyDown(world, ui::kKeyBackspace);
  ui::KeyDown(world, ui::kKeyBackspace);  // a two-byte character goes at once
  EXPECT_EQ(field->text(), "12");
  // Listeners hear once per call that changes the text, not once per character: two TextInput
  // calls and two Backspaces give four entries, each holding the whole text after that step.
  EXPECT_EQ(changes, (std::vector<std::string>{"12", "12é3", "12é", "12"}));

  ui::KeyDown(world, ui::kKeyReturn);
  EXPECT_EQ(submitted, std::vector<std::string>{"12"});
  EXPECT_EQ(ended, std::vector<std::string>{"12"});
  EXPECT_FALSE(field->isFocused());
  // Return gave up the focus as well as submitting, so this text has no field to land in and "12"
  // stays.
  ui::TextInput(world, "x");
  EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, BackspaceOnEmptyAndTheCharacterLimit) {
  field->characterLimit = 3;
  Click(kOnField);
  ui::KeyDown(world, ui::kKeyBackspace);
  EXPECT_TRUE(changes.empty()) << "nothing to remove";
  ui::TextInput(world, "ab");
  // Two characters are in and the limit is 3, so only the "c" fits: the input is cut, not refused
  // whole. SetText below is cut the same way.
  ui::TextInput(world, "cdé");
  EXPECT_EQ(field->text(), "abc");
  field->SetText("wxyz");
  EXPECT_EQ(field->text(), "wxy");
}

TEST_F(InputFieldTest, FocusMovesAndLeaves) {
  Click(kOnField);
  Click(kOnOther);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(other->isFocused());
  // Only the first field has listeners, so the click on nothing below, which takes the focus from
  // the other field, leaves this count at 1. Hiding the first field then makes it 2.
  EXPECT_EQ(ended.size(), 1u) << "the edit ended when the focus moved";
  Click(kOnNothing);
  EXPECT_FALSE(ui::HasTextFocus(world));

  // Hiding a focused field ends its edit too (the debug overlay's J key).
  Click(kOnField);
  field->gameObject().SetActive(false);
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_FALSE(ui::HasTextFocus(world));

  field->gameObject().SetActive(true);
  // The field is shown again first, so the refused focus comes from this flag and not from being
  // hidden.
  field->interactable = false;
  Click(kOnField);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace platform
