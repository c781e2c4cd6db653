/*
 * Drives the picker through the popup host against a scripted game server. Open shows it, a test
 * taps cells or named buttons, steps frames so that answers can arrive, and then compares the
 * pages sent with the popups left on the stack. Held titles have to be set before Open, because
 * the picker reads them once when it is shown, and a page's answer has to be scripted before its
 * request is served. Game data, master data and the web backend are shared by the process and are
 * reset in the destructor.
 */
#include "items/title_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "items/earned_title.h"
#include "items/title_choice_screens.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kOk = R"({"resultType":0,"resultCode":0})";
// A non-zero result type makes the picker take its failure path.
constexpr const char* kFailed = R"({"resultType":1,"resultCode":1})";

class TitleChoiceTest : public ui::PopupTest {
 protected:
  TitleChoiceTest() {
    RegisterTitleScreens();
    app::GameData& data = app::GameData::Instance();
    // With downloads off a badge draws at once, without waiting for a colour table.
    data.enableDownloadBundle = false;
    data._userData = std::make_shared<app::userData>();
    // Title 2 is worn, so with the default list the picker opens with its second cell framed.
    data._userData->syogoId = 2;
    data._userInfo = std::make_shared<app::userInfo>();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    // The client sends nothing without a token; one test clears it to show that.
    data.token = "token-abcdef";
    auto titles = std::make_shared<app::mstSyogoList>();
    titles->ParseJSON(boost::json::parse(
        R"([{"syogoId":1,"syogoName":"One","bgId":1},{"syogoId":2,"syogoName":"Two","bgId":2}])"));
    app::MasterData::Instance().mstSyogoList = titles;
    Held(
        R"([{"syogoId":1,"achieveCnt":3,"isNew":false},{"syogoId":2,"achieveCnt":0,"isNew":false}])");
    // The backend goes in before the client exists, and the clock sync has its answer ready, so
    // the client's first request already meets the fake.
    engine::WebBackend::Install(backend);
    Answer("timeProc", kOk);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
  }
  ~TitleChoiceTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData& data = app::GameData::Instance();
    data.token.clear();
    data.enableDownloadBundle = true;
    app::MasterData::Instance().mstSyogoList.reset();
  }

  void Held(std::string_view list) {
    auto held = std::make_shared<app::userSyogoList>();
    held->ParseJSON(boost::json::parse(list));
    app::GameData::Instance()._userInfo->userSyogoList = held;
  }
  void Answer(std::string_view page, std::string_view answerJson) {
    testing::ScriptedGameServer(backend).Answer(page, answerJson);
  }
  // The pages sent, in order.
  std::vector<std::string> Pages() const {
    std::vector<std::string> pages;
    for (const auto& sent : backend->sent()) {
      const std::string& url = sent.spec.url;
      const auto slash = url.rfind('/');
      // Drops the path and a four-character ending. With the last slash at 10 and a URL of 26
      // characters, 26 - 10 - 1 - 4 leaves 11, the length of "changeSyogo".
      std::string page = url.substr(slash + 1, url.size() - slash - 1 - 4);
      if (page != "timeProc") pages.push_back(std::move(page));  // the client's clock sync
    }
    return pages;
  }
  boost::json::object LastBody() const {
    // A body that cannot be deciphered becomes an empty object, and at() on a missing key then
    // throws and fails the test.
    return testing::ScriptedGameServer::Decipher(backend->last().spec.body)
        .value_or(boost::json::object{});
  }

  SyougouSelect* Open() {
    host->ShowSyougouSelect(nullptr);
    StepFrames(4);  // the grid lays its cells out
    auto stack = host->Stack();
    // Null when the stack is empty or its top is another popup, which is why the tests assert the
    // result first.
    return stack.empty() ? nullptr : dynamic_cast<SyougouSelect*>(stack.back());
  }
  SyougouSelectItem* Cell(SyougouSelect& picker, int index) {
    const auto& shown = picker.grid.Get()->showObjectDic();
    const auto it = shown.find(index);
    // The grid holds cells only for entries on show, so an index outside them gives null.
    return it == shown.end() || !it->second.Get()
               ? nullptr
               : it->second.Get()->GetComponent<SyougouSelectItem>();
  }
  std::vector<bool> Frames(SyougouSelect& picker) {
    std::vector<bool> frames;
    for (int i = 0; i < 2; ++i) {
      SyougouSelectItem* cell = Cell(picker, i);
      // A cell that is missing reads as unframed.
      frames.push_back(cell && cell->goSelected.Get()->ActiveSelf());
    }
    return frames;
  }
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  // Made before the constructor body runs, which installs it and scripts the first answer.
  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
};

TEST_F(TitleChoiceTest, OpensOnTheWornTitleAndClosesWithoutSendingWhenNothingChanged) {
  // Set as if the home page were showing its dialogs in turn; closing the picker has to clear it.
  host->isShowDispDialog = true;
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  EXPECT_THAT(Frames(*picker), ElementsAre(false, true));
  EXPECT_EQ(Cell(*picker, 0)->syougouUI.Get()->txtSyougou.Get()->GetText(), "One");
  EXPECT_FALSE(picker->nothing.Get()->ActiveSelf());

  Tap(Cell(*picker, 0)->Owner());
  EXPECT_THAT(Frames(*picker), ElementsAre(true, false));
  // selectId goes from 2 to 1 and back to 2, so it equals selectIdBuf again and no request is due.
  Tap(Cell(*picker, 1)->Owner());  // back to the worn one
  TapIn(*picker, "Close");
  StepFrames(2);
  EXPECT_THAT(Pages(), IsEmpty());
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_FALSE(host->isShowDispDialog);  // the home page's queue goes on
}

TEST_F(TitleChoiceTest, TappingTheWornTitleWearsNoneAndSendsZero) {
  Answer("changeSyogo", kOk);
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  // The cell is selected already, so it reports 0 and both frames go out.
  Tap(Cell(*picker, 1)->Owner());
  EXPECT_THAT(Frames(*picker), ElementsAre(false, false));
  TapIn(*picker, "Close");
  picker->OnClose();  // a second press while the answer is on its way sends nothing more
  StepFrames(6);
  EXPECT_THAT(Pages(), ElementsAre("changeSyogo"));
  // Zero must really reach the server, since it is how a title is taken off.
  EXPECT_EQ(LastBody().at("syogoId"), 0);
  EXPECT_THAT(host->Stack(), IsEmpty());
}

TEST_F(TitleChoiceTest, NewMarksAreResetOnClose) {
  Held(R"([{"syogoId":1,"achieveCnt":3,"isNew":true},{"syogoId":2,"achieveCnt":0,"isNew":false}])");
  Answer("resetNewFlg", kOk);
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(Cell(*picker, 0)->goNew.Get()->ActiveSelf());
  TapIn(*picker, "Close");
  StepFrames(6);
  // The worn title did not change, so the reset is the only request.
  EXPECT_THAT(Pages(), ElementsAre("resetNewFlg"));
  EXPECT_THAT(host->Stack(), IsEmpty());
}

TEST_F(TitleChoiceTest, AFailureStaysOpenAndARetryDoesNotResendTheWornTitle) {
  // The worn title 2 is not held here, so no cell starts framed and tapping title 1 is a real
  // change.
  Held(R"([{"syogoId":1,"achieveCnt":3,"isNew":true}])");
  Answer("changeSyogo", kOk);
  Answer("resetNewFlg", kFailed);
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  Tap(Cell(*picker, 0)->Owner());
  TapIn(*picker, "Close");
  // Long enough for two requests in a row and the error dialog that follows the second.
  StepFrames(12);
  EXPECT_THAT(Pages(), ElementsAre("changeSyogo", "resetNewFlg"));
  auto stack = host->Stack();
  // The picker stays below the dialog, with its choice kept.
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0], picker);
  EXPECT_NE(dynamic_cast<ui::DialogNetError*>(stack[1]), nullptr);

  host->Close(stack[1]);
  Answer("resetNewFlg", kOk);
  TapIn(*picker, "Close");
  StepFrames(6);
  // The title change succeeded the first time and set selectIdBuf to 1, so the retry goes straight
  // to the reset.
  EXPECT_THAT(Pages(), ElementsAre("changeSyogo", "resetNewFlg", "resetNewFlg"));
  EXPECT_THAT(host->Stack(), IsEmpty());
}

TEST_F(TitleChoiceTest, NotLoggedInStaysOpenAndSendsNothing) {
  app::GameData::Instance().token.clear();
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  Tap(Cell(*picker, 0)->Owner());
  TapIn(*picker, "Close");
  StepFrames(6);
  EXPECT_THAT(Pages(), IsEmpty());
  // Nothing was queued, so the picker remains alone on the stack, without an error dialog.
  EXPECT_THAT(host->Stack(), ElementsAre(picker));
}

TEST_F(TitleChoiceTest, NoHeldTitlesShowsNothing) {
  // A missing list is treated like an empty one: the count is 0 and the notice appears.
  app::GameData::Instance()._userInfo->userSyogoList.reset();
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->nothing.Get()->ActiveSelf());
  EXPECT_TRUE(picker->grid.Get()->showObjectDic().empty());
}

TEST_F(TitleChoiceTest, AnAnswerAfterThePickerWentReachesNothing) {
  Answer("changeSyogo", kOk);
  SyougouSelect* picker = Open();
  ASSERT_NE(picker, nullptr);
  Tap(Cell(*picker, 0)->Owner());
  TapIn(*picker, "Close");
  // The request is already on its way when the popup goes. Its answer finds only an empty weak
  // reference, and the busy indicator must not be left on.
  host->CloseAll();
  StepFrames(6);
  EXPECT_THAT(Pages(), ElementsAre("changeSyogo"));
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_FALSE(indicator->show);
}

TEST_F(TitleChoiceTest, EarnedTitlePopupOpensThePickerOrCloses) {
  host->isShowDispDialog = true;
  host->ShowGetSyougou();
  StepFrames(1);
  auto* popup = dynamic_cast<GetSyougou*>(host->Stack().back());
  ASSERT_NE(popup, nullptr);
  TapIn(*popup, "ChangeSyougou");
  StepFrames(4);
  // One entry means the earned-title popup has gone and the picker has taken its place.
  ASSERT_EQ(host->Stack().size(), 1u);
  auto* picker = dynamic_cast<SyougouSelect*>(host->Stack().back());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(host->isShowDispDialog);  // the picker's end clears it
  TapIn(*picker, "Close");
  // One frame is enough, because an unchanged picker closes without a request.
  StepFrames(1);
  EXPECT_FALSE(host->isShowDispDialog);

  // The second round takes the other button, where the popup itself has to clear the flag.
  host->isShowDispDialog = true;
  host->ShowGetSyougou();
  StepFrames(1);
  TapIn(*host->Stack().back(), "Close");
  StepFrames(1);
  EXPECT_THAT(host->Stack(), IsEmpty());
  EXPECT_FALSE(host->isShowDispDialog);
}

}  // namespace
}  // namespace dobon::items
