// The header balloon's rule for a message longer than its box.
#include "home/message_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "home/message.h"
#include "ui/popup_test_fixture.h"
#include "ui/text_box.h"

namespace dobon::home {
namespace {

// The limit counts characters, not bytes: nine characters in a box for six keep three and add
// three dots. An empty message with nothing visible still counts as fitting, since zero is not
// more than zero.
TEST(MessageInfoFit, AMessageThatDoesNotFitLosesThreeCharactersToTheEllipsis) {
  const struct {
    const char* message;
    std::size_t visible;
    const char* shown;
    bool cut;
  } cases[] = {
      {"おはよう", 4, "おはよう", false},
      {"おはようございます", 6, "おはよ...", true},
      {"abcdef", 2, "...", true},  // fewer than three visible: the ellipsis alone
      {"", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    bool cut = false;
    EXPECT_EQ(MessageInfo::Fitted(c.message, c.visible, &cut), c.shown);
    EXPECT_EQ(cut, c.cut);
  }
}

TEST(MessageInfoFit, TheBoxShowsTheLinesThatFitItsHeight) {
  engine::Engine engine;
  engine::GameObject* object = engine.CreateObject("Box");
  // At font size 10 a 100 px width takes ten full-width characters, and two line steps of 14.5 px
  // come to 29 of the 30 px height.
  engine::RectTransform::Of(*object)->SetCentered({100.0f, 30.0f});
  auto* box = object->AddComponent<engine::Text>();
  box->SetFontSize(10);
  std::string full;
  // Twenty-five characters need three lines, one more than the box shows.
  for (int i = 0; i < 25; ++i) full += "あ";
  const struct {
    std::string text;
    std::size_t visible;
  } cases[] = {
      {"おはよう", 4},
      {full, 20},                  // ten full-width characters a line; lines step 14.5 px, two seen
      {std::string(50, 'a'), 40},  // half-width: twenty a line
      {"あ\nい\nう", 3},           // a newline starts a line; the third does not fit
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ui::VisibleCharacters(c.text, *box), c.visible);
  }
}

// The header balloon on the popup host's scene, with the favourite member's message.
class MessageInfoTest : public ui::PopupTest {
 protected:
  MessageInfoTest() {
    // The tap on goMessageAll instantiates the MessageAll template, so the templates have to be
    // registered first.
    RegisterMessageScreens();
    auto& user = app::GameData::Instance()._userData;
    user = std::make_shared<app::userData>();
    // ShowMessageInfo leaves the text empty without a message object, and the test writes into
    // this one.
    user->idolMessage = std::make_shared<app::userData::oshiIdolMessage>();
    balloon = MakeUi("Balloon", nullptr, {600.0f, 120.0f});
    info = MessageInfo::AddTo(*balloon);
  }
  // GameData is a process-wide singleton, so the user is cleared to keep it from leaking into
  // later tests.
  ~MessageInfoTest() override { app::GameData::Instance()._userData = nullptr; }

  engine::GameObject* balloon = nullptr;
  MessageInfo* info = nullptr;
};

// Covers the whole path of a long message: cut in the balloon, opened in full, closed again, then
// replaced by one that fits.
TEST_F(MessageInfoTest, AMessageCutToItsBoxOpensWhole) {
  std::string longMessage;
  for (int i = 0; i < 12; ++i) longMessage += "こんにちは";  // 60 characters, two lines hold 34
  app::GameData::Instance()._userData->idolMessage->message = longMessage;
  info->ShowMessageInfo();
  const std::size_t shown = ui::VisibleCharacters(longMessage, *info->txtMessage.Get());
  ASSERT_EQ(shown, 34u);
  EXPECT_EQ(info->txtMessage.Get()->GetText(), MessageInfo::Fitted(longMessage, shown, nullptr));
  // Of the 34 visible characters 31 are kept, three bytes each, so the dots start at byte 93.
  EXPECT_EQ(info->txtMessage.Get()->GetText().substr(31 * 3), "...");
  ASSERT_TRUE(info->goMessageAll.Get()->ActiveSelf());

  Tap("Canvas/Balloon/goMessageAll");
  auto* all = toplayer->GetComponentInChildren<MessageAll>();
  ASSERT_NE(all, nullptr);
  // The popup has to get its text from the user record, as the balloon's own label holds only the
  // cut version.
  EXPECT_EQ(all->txtMessage.Get()->GetText(), longMessage);
  EXPECT_TRUE(host->Stack().empty()) << "above the stack, not on it";
  TapIn(*all, "btnClose");
  // The popup is looked for again only after a frame has run, which gives the close time to take
  // effect.
  engine.Step(kFrame);
  EXPECT_EQ(toplayer->GetComponentInChildren<MessageAll>(), nullptr);

  app::GameData::Instance()._userData->idolMessage->message = "おはよう";
  info->ShowMessageInfo();
  EXPECT_EQ(info->txtMessage.Get()->GetText(), "おはよう");
  // A redraw must also hide the button again, not just show it when a message is cut.
  EXPECT_FALSE(info->goMessageAll.Get()->ActiveSelf());
}

}  // namespace
}  // namespace dobon::home
