/*
 * Tests the name rule directly, and both name popups through the popup host. The fixtures open a
 * popup, step the engine so that its frame methods run, and then look at the button, the dialog
 * stack and the names or requests that came out. The name change tests also script the server's
 * answer and read back what was sent. Expectations depend on the engine steps between actions, so
 * removing one can change a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/const_language.h"
#include "home/player_name_change.h"
#include "home/player_name_input.h"
#include "home/player_name_rule.h"
#include "home/player_name_test_fixture.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"

namespace dobon::home {
namespace {

TEST(PlayerNameRuleTest, CountsUtf16UnitsAndRefusesControlCharacters) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"a", false},         {"ab", true},
      {"abcdefghij", true}, {"abcdefghijk", false},
      {"あい", true},       {"\xF0\x9F\x98\x80", true},  // one emoji is two units
      {"a\tb", false},      {"a\x7F", false},
      {"a\xC2\x85", false},  // a C1 control
      {"a\xFF", false},      // not UTF-8
  };
  // Printing the name on failure tells which row of the table broke.
  for (const auto& c : cases) EXPECT_EQ(IsValidPlayerName(c.name), c.valid) << c.name;
  // Eleven kana are cut to ten units, although they take 33 bytes in UTF-8.
  EXPECT_EQ(CutPlayerName("あいうえおかきくけこさ"), "あいうえおかきくけこ");
  EXPECT_EQ(CutPlayerName("abcdefghi\xF0\x9F\x98\x80"), "abcdefghi");  // no half character
}

// Adds popup lookup and a recorder for accepted names, which the name change tests inherit.
class PlayerNameTest : public HomeScreenTest {
 protected:
  template <class T>
  T* Top() const {
    // The last entry is the topmost popup; the result is null for an empty stack or another popup
    // type.
    const auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }

  PlayerNameInput* OpenInput(std::vector<TargetMember> members, int roll) {
    auto* popup = host->AddChild<PlayerNameInput>(nullptr, PlayerNameInput::kTemplate);
    // Members and roll are set before Show, because Show picks the decorative member at once.
    popup->targetMembers = std::move(members);
    popup->random = [roll] { return roll; };
    popup->Show("", [this](const std::string& name) { accepted.push_back(name); });
    engine.Step(kFrame);
    return popup;
  }

  std::vector<std::string> accepted;
};

TEST_F(PlayerNameTest, NameInputAcceptsOneValidName) {
  PlayerNameInput* popup = OpenInput({TargetMember{nullptr, 1, "A", "a", 2, 1}}, 0);
  engine::InputField* field = popup->input.Get();
  field->SetText("a");
  engine.Step(kFrame);
  EXPECT_FALSE(popup->btnOk.Get()->Interactable());
  // Calling OnOK directly goes around the disabled button and reaches the popup's own check.
  popup->OnOK();
  engine.Step(kFrame);
  EXPECT_NE(Top<ui::DialogOK>(), nullptr);
  EXPECT_TRUE(accepted.empty());
  // Clears the dialog and the first popup, so the second half starts with an empty stack.
  host->CloseAll();

  popup = OpenInput({TargetMember{nullptr, 1, "A", "a", 2, 1}}, 0);
  field = popup->input.Get();
  field->SetText("abcdefghijk");
  popup->EndEdit();
  EXPECT_EQ(field->GetText(), "abcdefghij");
  engine.Step(kFrame);
  EXPECT_TRUE(popup->btnOk.Get()->Interactable());
  popup->OnOK();
  // The second call stops at isFinished, so one name is recorded and not two.
  popup->OnOK();
  engine.Step(kFrame);
  EXPECT_EQ(accepted, std::vector<std::string>{"abcdefghij"});
  EXPECT_TRUE(host->Stack().empty());
}

// The roll picks member B, whose team number 5 lies outside the range and so takes the first
// school name.
TEST_F(PlayerNameTest, DecorativeMemberUsesTheFirstTeamOutsideOneToThree) {
  const std::vector<TargetMember> members = {TargetMember{nullptr, 1, "A", "a", 1, 2},
                                             TargetMember{nullptr, 2, "B", "b", 3, 5}};
  PlayerNameInput* popup = OpenInput(members, 9999);  // 9999 % 2 picks the second
  ui::Common_MemberInfo* info = popup->commonMemberInfo.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->idol);
  EXPECT_EQ(info->idol->memberId, 2);
  EXPECT_EQ(info->idol->teamTypeName, popup->schoolName[0]);
  EXPECT_EQ(info->idol->grade, "3年");
  host->CloseAll();

  // No decorative members at all leaves the panel empty instead of failing.
  popup = OpenInput({}, 5);
  ASSERT_NE(popup->commonMemberInfo.Get(), nullptr);
  EXPECT_FALSE(popup->commonMemberInfo.Get()->idol);
}

class AccountChangeNameTest : public PlayerNameTest {
 protected:
  AccountChangeNameTest() {
    // Set before the popup opens, since Start copies the name into the old name text.
    app::GameData::Instance()._userData->playerName = "Old";
    host->ShowAccountChangeName();
    engine.Step(kFrame);
    popup = Top<AccountChangeName>();
  }
  // Focuses the name field with a tap, types and ends the edit.
  void Type(const std::string& text) {
    // Dereferences popup, so each test asserts that it is not null before typing.
    TapIn(*popup, "Input");
    finger.Type(text);
    finger.Submit();
    engine.Step(kFrame);
    engine.Step(kFrame);
  }
  AccountChangeName* popup = nullptr;
};

TEST_F(AccountChangeNameTest, SuccessClosesAndTheRecordCarriesTheNewName) {
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->oldName.Get()->GetText(), "Old");
  EXPECT_EQ(popup->input.Get()->GetText(), "");
  // The answer carries "New" while the player types "Ne", which shows that the record takes its
  // name from the answer and not from the field.
  Answer("changeName", R"({"resultType":0,"resultCode":0,"userData":{"playerName":"New"}})");
  Type("Ne");
  EXPECT_TRUE(popup->btn_OK.Get()->Interactable());
  TapIn(*popup, "OK");
  EXPECT_TRUE(indicator->show);
  // Gives the queued request and its answer frames to run in.
  Steps(10);
  const auto sent = Sent("changeName");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("playerName"), "Ne");
  EXPECT_FALSE(indicator->show);
  EXPECT_EQ(app::GameData::Instance()._userData->playerName, "New");
  ASSERT_NE(Top<ui::DialogOK>(), nullptr);
  // One entry means the name popup has closed and just the notice is left.
  EXPECT_EQ(host->Stack().size(), 1u);
}

// Runs the refused and the failed case on one popup, so the text typed first is still in the field
// for the second.
TEST_F(AccountChangeNameTest, NamesOutsideTheirLengthsAreNotSentAndAFailureKeepsThePopup) {
  ASSERT_NE(popup, nullptr);
  Type("x");  // one character: too short
  EXPECT_FALSE(popup->btn_OK.Get()->Interactable());
  TapIn(*popup, "OK");
  Steps(2);
  EXPECT_TRUE(Sent("changeName").empty());
  // Eleven characters are cut to ten when the edit ends.
  Type("bcdefghijk");
  // The x typed before stays, so x and ten more letters make eleven, and the last one is dropped.
  EXPECT_EQ(popup->input.Get()->GetText(), "xbcdefghij");
  EXPECT_TRUE(popup->btn_OK.Get()->Interactable());

  Answer("changeName", R"({"resultType":1,"resultCode":1})");
  TapIn(*popup, "OK");
  Steps(10);
  EXPECT_NE(Top<ui::DialogNetError>(), nullptr);
  // The two entries are the name popup and the error dialog above it.
  EXPECT_EQ(host->Stack().size(), 2u);
  const auto sent = Sent("changeName");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("playerName"), "xbcdefghij");
  // A failed change leaves the stored name as it was.
  EXPECT_EQ(app::GameData::Instance()._userData->playerName, "Old");
}

}  // namespace
}  // namespace dobon::home
