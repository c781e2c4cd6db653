/*
 * Drives UI controls through a simulated finger, typed text and direct calls, then compares their
 * state and events with what is expected. Controls are built through Make, and where events
 * matter, listeners append them to a shared log. That log is cleared between stages, so a matcher
 * sees one stage's events in their exact order. Later stages start from the state the earlier ones
 * left, so they cannot be reordered freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"
#include "engine/utf8.h"
#include "testing/ui_fixture.h"

namespace dobon::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

class ControlsTest : public testing::UiFixture {
 protected:
  // The null parent puts the object under the canvas, which is why tests address it as
  // "Canvas/<name>". The position counts from the canvas centre.
  template <class T>
  T* Make(std::string name, Vec2 size, Vec2 position = {}) {
    GameObject* o = MakeUi(std::move(name), nullptr, size, position);
    o->AddComponent<Image>();
    return o->AddComponent<T>();
  }
  // A failed ASSERT leaves only this helper, not the calling test, which is marked as failed but
  // runs on. The frame stepped afterwards lets the effects of the tap settle before the caller
  // checks them.
  void Tap(std::string_view path) {
    ASSERT_TRUE(finger.Tap(path)) << path;
    engine.Step(kFrame);
  }
  Log log;
};

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
  auto* group = canvas_object->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    Toggle* t =
        Make<Toggle>("tab" + std::to_string(i), {100.0f, 50.0f}, {i * 150.0f - 150.0f, 0.0f});
    t->SetGroup(group);
    t->onValueChanged.AddListener(
        [this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
    tabs.push_back(t);
  }
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("0:on")) << "a group that may not be all off starts with one on";

  log.clear();
  Tap("Canvas/tab2");
  // The old toggle reports off before the new one reports on, so a listener does not hear of two
  // being on.
  EXPECT_THAT(log, ElementsAre("0:off", "2:on"));
  log.clear();
  Tap("Canvas/tab2");
  EXPECT_THAT(log, IsEmpty()) << "the last one on stays on";
  EXPECT_THAT(group->ActiveToggles(), ElementsAre(tabs[2]));

  group->SetAllowSwitchOff(true);
  Tap("Canvas/tab2");
  EXPECT_THAT(log, ElementsAre("2:off"));
  EXPECT_FALSE(group->AnyTogglesOn());

  // A toggle on an inactive object leaves the group meanwhile.
  log.clear();
  tabs[0]->SetIsOnWithoutNotify(true);
  tabs[0]->Owner().SetActive(false);
  tabs[1]->SetIsOn(true);
  EXPECT_TRUE(tabs[0]->IsOn());
  EXPECT_THAT(log, ElementsAre("1:on"));
}

TEST_F(ControlsTest, SliderTakesItsValueFromCodeAndFromTheFinger) {
  auto* slider = Make<Slider>("volume", {400.0f, 40.0f});
  slider->onValueChanged.AddListener([this](float v) { log.push_back(std::to_string(v)); });
  // Four calls raise three events: the repeated 0.25 is silent, NaN becomes 0, and 7 is clamped to
  // the top of the range, 1.
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  slider->SetValue(7.0f);
  EXPECT_THAT(log, ElementsAre("0.250000", "0.000000", "1.000000"));

  log.clear();
  // The slider is 400 wide and centred, so it spans -200 to 200. Pressing at 100 gives 300/400 =
  // 0.75, the halfway step at -150 gives 50/400 = 0.125, and -400 is clamped to 0.
  finger.Drag(Screen({100.0f, 0.0f}), Screen({-400.0f, 0.0f}), 2);
  EXPECT_THAT(log, ElementsAre("0.750000", "0.125000", "0.000000"))
      << "pressed at three quarters, dragged past the left end";

  // The bounds are given in reverse and still act as 0 to 10. Counted from the right end, x = -100
  // lies 300 of 400 along, which is 7.5 and rounds to 8.
  slider->SetRange(10.0f, 0.0f);
  slider->SetWholeNumbers(true);
  slider->SetDirection(Slider::Direction::kRightToLeft);
  finger.Tap(Screen({-100.0f, 0.0f}));
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(slider->Value(), 8.0f) << "7.5 from the right, rounded";
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.8f);

  slider->SetInteractable(false);
  // On an interactable slider this tap would change the value, as it lies only 50 from the right
  // end.
  finger.Tap(Screen({150.0f, 0.0f}));
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
}

TEST_F(ControlsTest, DropdownOpensAListAndTakesTheTappedOption) {
  auto* drop = Make<Dropdown>("filter", {300.0f, 40.0f}, {0.0f, 300.0f});
  GameObject* caption = MakeUi("Label", &drop->Owner(), {280.0f, 40.0f});
  drop->SetCaptionText(caption->AddComponent<Text>());
  drop->AddOptions(std::vector<std::string>{"all", "week", "month"});
  drop->onValueChanged.AddListener([this](int v) { log.push_back(std::to_string(v)); });
  EXPECT_EQ(drop->CaptionText()->GetText(), "all");

  drop->SetValue(9);
  drop->SetValue(2);
  EXPECT_THAT(log, ElementsAre("2")) << "clamped to the last; the same value again is nothing";
  EXPECT_EQ(drop->CaptionText()->GetText(), "month");

  log.clear();
  Tap("Canvas/filter");
  ASSERT_TRUE(drop->IsExpanded());
  Tap("Canvas/filter/Dropdown List/Item 1: week");
  EXPECT_THAT(log, ElementsAre("1"));
  EXPECT_FALSE(drop->IsExpanded());
  EXPECT_EQ(engine.Find("Canvas/Blocker"), nullptr);
  EXPECT_EQ(drop->CaptionText()->GetText(), "week");

  // A tap beside the open list only closes it.
  Tap("Canvas/filter");
  // The open list hangs from y = 280 down to 160, three rows of 40, so this point is well clear of
  // it and hits the blocker.
  finger.Tap(Screen({0.0f, -400.0f}));
  engine.Step(kFrame);
  EXPECT_FALSE(drop->IsExpanded());
  EXPECT_EQ(drop->Value(), 1);

  drop->ClearOptions();
  // With no options left there is nothing to clamp to, so the call is ignored and the value stays
  // at the 0 that ClearOptions set.
  drop->SetValue(1);
  EXPECT_EQ(drop->Value(), 0);
  EXPECT_EQ(drop->CaptionText()->GetText(), "");
}

TEST_F(ControlsTest, InputFieldEditsUntilSubmittedOrLeft) {
  auto* field = Make<InputField>("name", {300.0f, 50.0f});
  Make<Button>("ok", {100.0f, 50.0f}, {0.0f, -200.0f});
  GameObject* shown = MakeUi("Text", &field->Owner(), {300.0f, 50.0f});
  field->SetTextComponent(shown->AddComponent<Text>());
  GameObject* hint = MakeUi("Placeholder", &field->Owner(), {300.0f, 50.0f});
  field->SetPlaceholder(hint->AddComponent<Text>());
  field->onValueChanged.AddListener([this](const std::string& t) { log.push_back(t); });
  field->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end " + t); });

  // Text typed while no field has the focus is dropped, not kept for the next field to be focused.
  finger.Type("ignored");
  engine.Step(kFrame);
  EXPECT_THAT(log, IsEmpty()) << "not editing";

  Tap("Canvas/name");
  EXPECT_TRUE(field->IsFocused());
  finger.Type("ab");
  finger.Type("\xE3\x81\x82");  // one Japanese character
  // Backspace must remove the whole character, which is three bytes in UTF-8; taking one byte
  // would leave broken text. Each piece of input raises its own event, even though all four are
  // handled in one step.
  finger.Backspace();
  finger.Type("c");
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("ab", "ab\xE3\x81\x82", "ab", "abc"));
  EXPECT_FALSE(field->Placeholder()->Enabled());

  // Pressing another control ends the edit before that control hears of it.
  log.clear();
  Tap("Canvas/ok");
  EXPECT_THAT(log, ElementsAre("end abc"));
  EXPECT_FALSE(field->IsFocused());

  log.clear();
  field->ActivateInputField();
  // The d is added to the "abc" kept from the last edit, then the line break ends the edit, so the
  // e after it is not taken.
  finger.Type("d\ne");
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("abcd", "end abcd")) << "a line break ends a single line";

  // Nothing in "abcd" may stand in a pin, so the text ends up empty and the placeholder shows
  // again.
  field->SetContentType(InputField::ContentType::kPin);
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(field->Placeholder()->Enabled());
  // The a is filtered out. GetText still returns the real digits, while the text component shows
  // one asterisk for each.
  field->SetText("12a3");
  EXPECT_EQ(field->GetText(), "123");
  EXPECT_EQ(field->TextComponent()->GetText(), "***");
}

TEST_F(ControlsTest, InputFieldFiltersByContentTypeAndLimit) {
  auto* field = Make<InputField>("field", {300.0f, 50.0f});
  // A limit of 0 means no limit; otherwise it counts UTF-16 units. With a limit of 3, "ab" uses 2
  // and the emoji needs 2 more, so it is dropped whole, and the c behind it does not move up into
  // the free unit. The literals are split after a hex escape because a following c would be read
  // as another hex digit.
  struct Case {
    InputField::ContentType type;
    int limit;
    const char* in;
    const char* out;
  } cases[] = {
      {InputField::ContentType::kStandard, 0,
       "a\nb\xFF"
       "c",
       "abc"},  // no line break, no bad byte
      {InputField::ContentType::kStandard, 3,
       "ab\xF0\x9F\x98\x80"
       "c",
       "ab"},  // emoji: 2 units
      {InputField::ContentType::kStandard, 4,
       "ab\xF0\x9F\x98\x80"
       "c",
       "ab\xF0\x9F\x98\x80"},
      {InputField::ContentType::kIntegerNumber, 0, "-12-3.4", "-1234"},
      {InputField::ContentType::kDecimalNumber, 0, "1.2.3", "1.23"},
      {InputField::ContentType::kAlphanumeric, 0, "a-b_C9\xE3\x81\x82", "abC9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetText(c.in);
    EXPECT_EQ(field->GetText(), c.out);
    // Emptied so that the next case does not apply its content type and limit to this case's text.
    field->SetText("");
  }
  // The units are 1 for the a, 1 for the Japanese character and 2 for the emoji. Cutting the next
  // string at 2 would split its emoji, so only the a remains.
  EXPECT_EQ(Utf16Length("a\xE3\x81\x82\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(TruncateUtf16("a\xF0\x9F\x98\x80"
                          "b",
                          2),
            "a");
}

TEST_F(ControlsTest, AnimationTransitionSetsTheStateTriggers) {
  auto* button = Make<Button>("push", {100.0f, 100.0f});
  auto controller = std::make_shared<AnimatorController>();
  // Each trigger bears the name of its state, so the name the button sets leads straight to the
  // state checked below. The transitions name no source state.
  for (const char* state : {"Normal", "Pressed", "Disabled"}) {
    controller->AddState({state, 1.0, true}).AddTrigger(state);
    controller->AddTransition({.to = state, .conditions = {{AnimatorCondition::Mode::kIf, state}}});
  }
  auto* animator = button->Owner().AddComponent<Animator>();
  animator->SetController(controller);
  button->SetTransition(Selectable::Transition::kAnimation);
  auto state = [&] { return animator->GetCurrentStateInfo().name; };

  finger.Press(Screen({}));
  engine.Step(kFrame);
  EXPECT_EQ(state(), "Pressed");
  finger.Release();
  engine.Step(kFrame);
  EXPECT_EQ(state(), "Normal");
  button->SetInteractable(false);
  engine.Step(kFrame);
  EXPECT_EQ(state(), "Disabled");
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::kDisabled);
}

}  // namespace
}  // namespace dobon::engine
