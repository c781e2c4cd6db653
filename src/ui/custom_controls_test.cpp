/*
 * Tests the tab group, the custom button, the wrapper that enables and tints a button, and the
 * custom text, using stepped frames and a simulated finger. CustomControlsTest builds a row of
 * three tabs and records each index the group raises. CustomButtonTest builds one button whose
 * four styles use different pictures, colours or alpha values, so that applying the wrong style
 * shows in the checks. Looks that follow the animation are checked only after further frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/text.h"
#include "testing/ui_fixture.h"
#include "ui/ui_button_custom.h"
#include "ui/ui_custom_button.h"
#include "ui/ui_custom_text.h"
#include "ui/ui_tab.h"
#include "ui/ui_tab_group.h"

namespace dobon::ui {
namespace {

using engine::Color;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Also serves the custom text test, which uses only the canvas and adds no tabs.
class CustomControlsTest : public testing::UiFixture {
 protected:
  // A row of three tabs under "Canvas/tabs".
  UITabGroup* MakeTabs() {
    engine::GameObject* row = MakeUi("tabs", nullptr, {600.0f, 100.0f});
    auto* group = row->AddComponent<UITabGroup>();
    for (int i = 0; i < 3; ++i) {
      // The tabs are centred at -200, 0 and 200 and are 150 wide, which leaves gaps of 50, so a
      // tap on one cannot land on its neighbour.
      engine::GameObject* o =
          MakeUi("tab" + std::to_string(i), row, {150.0f, 80.0f}, {i * 200.0f - 200.0f, 0.0f});
      o->AddComponent<engine::Image>();
      tabs.push_back(o->AddComponent<UITab>());
    }
    // Every call is appended, so a repeated or unwanted event shows up as an extra entry.
    group->onSelect.AddListener([this](int index) { selections.push_back(index); });
    return group;
  }
  // A false entry means the tab is selected or disabled; the flag alone does not tell which.
  std::vector<bool> Interactable() const {
    std::vector<bool> out;
    for (UITab* tab : tabs) out.push_back(tab->Interactable());
    return out;
  }
  // A failed ASSERT_TRUE leaves only this helper, without stepping the frame; the calling test
  // goes on.
  void Tap(std::string_view path) {
    ASSERT_TRUE(finger.Tap(path)) << path;
    engine.Step(kFrame);
  }

  // These are plain pointers, so a test that destroys a tab must also take it out of this list.
  std::vector<UITab*> tabs;
  std::vector<int> selections;
};

TEST_F(CustomControlsTest, TappingATabSelectsItAlone) {
  MakeTabs();
  StepFrames(1);
  // The first tab is selected at the start without an event: after the first tap, selections holds
  // only 2.
  EXPECT_THAT(Interactable(), ElementsAre(false, true, true));
  EXPECT_EQ(tabs[2]->index, 2);

  Tap("Canvas/tabs/tab2");
  EXPECT_THAT(selections, ElementsAre(2));
  EXPECT_THAT(Interactable(), ElementsAre(true, true, false));

  // The assertion inside Tap must hold here too, so the finger reports a hit even on a tab that
  // does not react.
  Tap("Canvas/tabs/tab2");
  EXPECT_THAT(selections, ElementsAre(2)) << "the selected tab cannot be tapped again";
  Tap("Canvas/tabs/tab0");
  EXPECT_THAT(selections, ElementsAre(2, 0));
}

TEST_F(CustomControlsTest, DisabledTabIsShownSelectedButRaisesNothing) {
  UITabGroup* group = MakeTabs();
  tabs[1]->isDisabled = true;
  StepFrames(1);
  // The two false entries have different reasons: tab 0 is selected, tab 1 is disabled.
  EXPECT_THAT(Interactable(), ElementsAre(false, false, true));

  // Called directly, because a disabled tab is not interactable and a tap would not select it.
  group->OnSelect(1);
  EXPECT_EQ(group->selected, 1);
  EXPECT_THAT(Interactable(), ElementsAre(true, false, true));
  EXPECT_THAT(selections, IsEmpty());

  // Indices that name no tab change nothing.
  group->OnSelect(3);
  // Three tabs take the indices 0 to 2, so 3 and -1 are the nearest values outside the range on
  // either side.
  group->Set(-1);
  EXPECT_EQ(group->selected, 1);
  EXPECT_THAT(selections, IsEmpty());

  // A tab that is gone keeps its place but raises nothing.
  engine::DestroyImmediate(&tabs[0]->Owner());
  // The pointer is dangling now and has to go before Interactable() walks the list again.
  tabs.erase(tabs.begin());
  group->OnSelect(0);
  EXPECT_THAT(selections, IsEmpty());
  // The entries are now the former tabs 1 and 2, hence two values instead of three.
  EXPECT_THAT(Interactable(), ElementsAre(false, true));
}

TEST_F(CustomControlsTest, SelectionSetBeforeTheGroupStartsIsApplied) {
  UITabGroup* group = MakeTabs();
  // No frame has run yet, so the group's start must keep this choice and not fall back to tab 0.
  group->Set(2);
  StepFrames(1);
  EXPECT_THAT(Interactable(), ElementsAre(true, true, false));
  // Set moves the selection silently, both when it is called and when the group starts.
  EXPECT_THAT(selections, IsEmpty());
}

class CustomButtonTest : public testing::UiFixture {
 protected:
  CustomButtonTest() {
    engine::GameObject* o = MakeUi("ok", nullptr, {200.0f, 80.0f});
    image = o->AddComponent<engine::Image>();
    label = MakeUi("label", o, {200.0f, 80.0f})->AddComponent<engine::Text>();
    // The label and the icon lie over the button, so they are taken out of hit testing and leave
    // presses to the button's own picture.
    label->SetRaycastTarget(false);
    icon = MakeUi("icon", o, {40.0f, 40.0f})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    button = o->AddComponent<UICustomButton>();
    // customTransitionIndex picks among these pairs in the order they are set here: 0 changes the
    // label's alpha, 1 the picture's and label's colours, 2 the icon's alpha, 3 the icon's colour.
    button->t_enable = {"txt_on", label, 1.0f};
    button->t_disable = {"txt_off", label, 0.5f};
    button->t_enable_color = {"btn_on", Color::White(), label, Color::Black()};
    button->t_disable_color = {"btn_off", kGrey, label, kGrey};
    // The pictures are left empty on purpose: the test of style 2 checks that an empty name
    // replaces the picture shown before.
    button->s_enable = {"", icon, 1.0f};
    button->s_disable = {"", icon, 0.25f};
    button->s_enable_color = {"icon_on", Color::White(), icon, kRed};
    button->s_disable_color = {"icon_off", kGrey, icon, kGrey};
  }

  // The transition animation: a state per selection state, entered by its trigger.
  void Animate() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* state : {"Normal", "Pressed", "Disabled"}) {
      controller->AddState({state, 0.1}).AddTrigger(state);
      controller->AddTransition(
          {.to = state, .conditions = {{engine::AnimatorCondition::Mode::kIf, state}}});
    }
    button->Owner().AddComponent<engine::Animator>()->SetController(controller);
    button->SetTransition(engine::Selectable::Transition::kAnimation);
  }

  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
  engine::Image* icon = nullptr;
  UICustomButton* button = nullptr;
};

TEST_F(CustomButtonTest, FollowsTheAnimationIntoTheEnabledAndDisabledLooks) {
  button->customTransitionIndex = 1;
  Animate();
  StepFrames(1);
  EXPECT_EQ(image->Sprite(), "btn_on");

  button->SetInteractable(false);
  // The look follows the animator's state and not the SetInteractable call itself, so frames must
  // pass before the check.
  StepFrames(2);
  EXPECT_EQ(image->Sprite(), "btn_off");
  EXPECT_EQ(image->GetColor(), kGrey);
  EXPECT_EQ(label->GetColor(), kGrey);

  button->SetInteractable(true);
  StepFrames(2);
  EXPECT_EQ(image->Sprite(), "btn_on");
  EXPECT_EQ(image->GetColor(), Color::White());
  EXPECT_EQ(label->GetColor(), Color::Black());

  // Pressed (or highlighted) keeps the last look, whatever it was.
  image->SetSprite("scribble");
  // "scribble" belongs to no style, so any look applied during the press would replace it and be
  // noticed.
  finger.Press(Screen({0.0f, 0.0f}));
  StepFrames(3);
  EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::kPressed);
  EXPECT_EQ(image->Sprite(), "scribble");
  finger.Release();
  StepFrames(3);
  EXPECT_EQ(image->Sprite(), "btn_on");
}

TEST_F(CustomButtonTest, WithoutAnAnimationNothingChanges) {
  button->customTransitionIndex = 1;
  image->SetSprite("plain");
  // Animate() was not called, so the button's state changes but nothing carries the change over to
  // its look.
  button->SetInteractable(false);
  StepFrames(3);
  EXPECT_EQ(image->Sprite(), "plain");
}

TEST_F(CustomButtonTest, EachStyleChangesItsOwnPart) {
  // Starting from red shows that style 0 touches only the alpha: (1, 0, 0, 1) becomes (1, 0, 0,
  // 0.5).
  label->SetColor(kRed);
  button->customTransitionIndex = 0;
  button->ChangeDisableState();
  EXPECT_EQ(image->Sprite(), "txt_off");
  EXPECT_EQ(label->GetColor(), kRed.WithAlpha(0.5f)) << "red, green and blue stay";

  button->customTransitionIndex = 2;
  button->ChangeDisableState();
  EXPECT_EQ(image->Sprite(), "") << "an empty picture is set too";
  EXPECT_FLOAT_EQ(icon->Alpha(), 0.25f);

  button->customTransitionIndex = 3;
  button->ChangeEnableState();
  EXPECT_EQ(image->Sprite(), "icon_on");
  EXPECT_EQ(icon->GetColor(), kRed);

  button->customTransitionIndex = 7;
  button->ChangeDisableState();
  EXPECT_EQ(image->Sprite(), "icon_on") << "no such style";

  // The result comes from the pictures and not from customTransitionIndex, which is 7 here. The
  // first style with a picture wins: clearing both of style 0 gives 1, and clearing style 1 while
  // s_disable has "x" gives 2, so one picture of the pair is enough. Clearing that one leaves 3.
  EXPECT_EQ(button->GetCustomTransitionIndex(), 0);
  button->t_enable.sprite = button->t_disable.sprite = "";
  EXPECT_EQ(button->GetCustomTransitionIndex(), 1);
  button->t_enable_color.sprite = button->t_disable_color.sprite = "";
  button->s_disable.sprite = "x";
  EXPECT_EQ(button->GetCustomTransitionIndex(), 2);
  button->s_disable.sprite = "";
  EXPECT_EQ(button->GetCustomTransitionIndex(), 3);
}

TEST_F(CustomButtonTest, ButtonCustomEnablesAndTints) {
  auto* custom = canvas_object->AddComponent<UIButtonCustom>();
  EXPECT_FALSE(custom->IsInteractable()) << "no button";
  custom->Interactable(true);  // nothing to change yet

  custom->button = button;
  custom->img = icon;
  custom->Interactable(false);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(custom->IsInteractable());
  EXPECT_EQ(icon->GetColor(), custom->disableColor);
  custom->Interactable(true);
  EXPECT_TRUE(custom->IsInteractable());
  EXPECT_EQ(icon->GetColor(), custom->defaultColor);

  custom->ButtonActive(false);
  EXPECT_FALSE(button->Owner().ActiveSelf());
  // The wrapper still refers to the button, so the calls after this must cope with a target that
  // is gone.
  engine::DestroyImmediate(&button->Owner());
  custom->ButtonActive(true);
  EXPECT_FALSE(custom->IsInteractable());
}

TEST_F(CustomControlsTest, CustomTextStartsInJapaneseWithFreshSlots) {
  engine::GameObject* o = MakeUi("title", nullptr, {300.0f, 40.0f});
  // The object stays inactive while the fields are filled, so that waking it is what resets them.
  o->SetActive(false);
  auto* text = o->AddComponent<UICustomText>();
  text->language = UICustomText::Language_Chinese;
  text->languageTexts[0].text = "from the template";
  text->languageTexts[1].fontData.fontSize = 30;
  o->SetActive(true);
  EXPECT_EQ(text->language, UICustomText::Language_Japanese);
  EXPECT_EQ(text->languageTexts[0].text, "");
  // 14 is the font size of a fresh slot; the 30 set above is gone.
  EXPECT_EQ(text->languageTexts[1].fontData.fontSize, 14);

  engine::Text* source = MakeUi("source", nullptr, {300.0f, 40.0f})->AddComponent<engine::Text>();
  source->SetText("<color=#ff0000>対戦</color>");
  source->SetFontSize(24);
  source->SetAlignment(engine::TextAnchor::kMiddleCenter);
  source->SetColor(kRed);
  text->SetTextData(*source);
  // The data goes into the current language's slot, here slot 0 for Japanese, with the markup kept
  // as written. The colour goes to the text component instead.
  EXPECT_EQ(text->languageTexts[0].text, "<color=#ff0000>対戦</color>");
  EXPECT_EQ(text->languageTexts[0].fontData.fontSize, 24);
  EXPECT_EQ(text->languageTexts[0].fontData.alignment, engine::TextAnchor::kMiddleCenter);
  EXPECT_EQ(text->GetColor(), kRed);

  text->language = UICustomText::Language_Max;
  text->SetTextData(*source);  // no slot for it: nothing happens
}

}  // namespace
}  // namespace dobon::ui
