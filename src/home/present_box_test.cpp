// The present box on the scripted game server: its pages, the heart cap, the claims and what
// a claim shows afterwards.
#include "home/present_box.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/user_data.h"
#include "engine/template_registry.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/ok_cancel_popup.h"
#include "ui/obtained_screens.h"
#include "ui/popup_test_fixture.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

// Stands in for an obtained popup: remembers its template and finishes when closed.
class ObtainedStub : public ui::AbstractPopup {
 public:
  // Handed in by the opener that shows the stub; empty until then, which Finish allows for.
  ui::OnOkDelegate onFinish;
  void Finish() {
    // The callback moves to a local first, so it can still be called whatever Close does to this
    // object. It runs after Close, so a popup it opens comes up once this one has closed.
    ui::OnOkDelegate finish = std::move(onFinish);
    Close();
    if (finish) finish();
  }
};

// A JSON array of presents that differ only in their presentSeq, which counts up from firstSeq:
// Presents(2) gives 1 and 2, Presents(0) gives "[]". The same text serves as the list a box opens
// with and as the list inside a claim's answer.
std::string Presents(int count, int rewardType = 20, int rewardCnt = 10, int firstSeq = 1) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) list += ",";
    list += R"({"presentSeq":)" + std::to_string(firstSeq + i) +
            R"(,"rewardType":)" + std::to_string(rewardType) + R"(,"rewardId":0,"rewardCnt":)" +
            std::to_string(rewardCnt) + R"(,"title":"t","body":"b"})";
  }
  return list + "]";
}

// Fixture with a player, a scripted backend and stubs for the obtained popups. A test opens a box
// with Open, sets the reply with Answers, claims, then runs Frames until the call is over and
// looks at the top popup.
class PresentBoxTest : public ui::PopupTest {
 protected:
  PresentBoxTest() {
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.token = "token-abcdef";
    data._userData = std::make_shared<app::userData>();
    data._userData->maxPresentBoxCnt = 100;
    engine::WebBackend::Install(backend);
    engine.CreateObject("Client")->AddComponent<api::Client>();
    RegisterPresentBoxScreens();
    ui::ObtainedScreens& obtained = ui::ObtainedScreens::Get();
    // The same stub stands behind all four template names. A test therefore tells one card from
    // several, or one good from several, by the name of the stub's owner.
    for (const std::string& name : {obtained.cardGetOne, obtained.cardGetSeveral,
                                    obtained.supportGoodsGetOne, obtained.supportGoodsGetSeveral})
      engine::TemplateRegistry::Register(name, [](engine::GameObject& root) {
        ui::template_parts::ScreenRoot(root);
        root.AddComponent<ObtainedStub>();
        return true;
      });
    // The openers drop the lists and keep only the callback. What follows a popup thus waits until
    // the test calls Finish on the stub.
    obtained.CardGet = ui::PopupOpener<std::shared_ptr<app::cardLevelUpInfoList>,
                                       ui::OnOkDelegate>::Of<ObtainedStub>(
        [](ObtainedStub& s, std::shared_ptr<app::cardLevelUpInfoList>, ui::OnOkDelegate ok) {
          s.onFinish = std::move(ok);
        });
    obtained.SupportGoodsGet =
        ui::PopupOpener<std::shared_ptr<app::supportGoodsInfoList>, std::optional<std::int32_t>,
                        ui::OnOkDelegate>::Of<ObtainedStub>(
            [](ObtainedStub& s, std::shared_ptr<app::supportGoodsInfoList>,
               std::optional<std::int32_t>, ui::OnOkDelegate ok) { s.onFinish = std::move(ok); });
  }
  // The obtained screens, the installed backend and the game data outlive a test, so the stubs,
  // the backend and the token are taken out again. The constructor sets the rest of the player
  // anew for the next test.
  ~PresentBoxTest() override {
    ui::ObtainedScreens& obtained = ui::ObtainedScreens::Get();
    obtained.CardGet = {};
    obtained.SupportGoodsGet = {};
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }

  // The reward type and count apply to the normal tab alone. Friend presents are numbered from
  // 1000, so their presentSeq can't meet a normal one while a test opens fewer than 1000 of those.
  // The result is null if something other than the box ends up on top.
  PresentBox* Open(int normal, int friends = 0, int rewardType = 20, int rewardCnt = 10) {
    auto present = std::make_shared<app::userPresentBoxList>();
    present->ParseJSON(boost::json::parse(Presents(normal, rewardType, rewardCnt)));
    auto friendPresent = std::make_shared<app::userFriendPresentBoxList>();
    friendPresent->ParseJSON(boost::json::parse(Presents(friends, 20, 1, 1000)));
    host->ShowPresentBox(present, friendPresent, false);
    engine.Step(kFrame);
    return Top<PresentBox>();
  }
  // Looks at the top of the stack only: a T covered by another popup gives null, as does an empty
  // stack. Tests use this to check what the player sees in front.
  template <class T>
  T* Top() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  // Counts the row objects under the tab's Content, not the data behind them. The box must be
  // open, because the found object is used directly.
  std::size_t Rows(const char* tab) {
    return engine.Find(std::string("Canvas/MenuPopup/PresentBox/") + tab + "/Content")
        ->Children()
        .size();
  }
  bool Enabled(const char* button) {
    return engine.Find(std::string("Canvas/MenuPopup/PresentBox/") + button)
        ->GetComponent<engine::Button>()
        ->Interactable();
  }
  // The server's answer to the next claim.
  void Answers(const std::string& answer) {
    testing::ScriptedGameServer(backend).Answer("receivePresentBox", answer);
  }
  // The first step always runs; up to 60 more follow while the busy indicator shows. The limit
  // ends the wait even if a call never hides the indicator, and the test's own checks then decide.
  void Frames() {
    engine.Step(kFrame);
    for (int i = 0; i < 60 && indicator->show; ++i) engine.Step(kFrame);
  }
  // Each call makes a new wrapper around the one backend, so answers and recorded requests carry
  // over from wrapper to wrapper.
  testing::ScriptedGameServer server() const { return testing::ScriptedGameServer(backend); }

  // Initialized before the constructor's body runs, which installs it.
  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
};

TEST_F(PresentBoxTest, TwentyPresentsMakeAPageAndTheFriendsTabIsOnePage) {
  struct Case {
    int normal;
    std::size_t rows;
    std::string maxPage;
    bool next, nothing;
  };
  // The cases sit on the edges of kPageSize: none, exactly one full page of 20, and one present
  // more, which needs a second page. An empty box still reads page 1 of 1, with nothing to claim
  // and the empty notice shown.
  for (const Case& c : {Case{0, 0, "1", false, true}, Case{20, 20, "1", false, false},
                        Case{21, 20, "2", true, false}}) {
    SCOPED_TRACE(c.normal);
    // The previous case's box has to go first, so that the lookups by path meet only the new one.
    host->CloseAll();
    engine.Step(kFrame);
    PresentBox* box = Open(c.normal, 35);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Rows("ScrollNormal"), c.rows);
    EXPECT_EQ(TextAt("Canvas/MenuPopup/PresentBox/txtPage"), "1");
    EXPECT_EQ(TextAt("Canvas/MenuPopup/PresentBox/txtMaxPage"), c.maxPage);
    EXPECT_EQ(Enabled("btnNext"), c.next);
    EXPECT_FALSE(Enabled("btnForward"));
    EXPECT_EQ(Enabled("btnReceive"), c.normal > 0);
    EXPECT_EQ(Shown("Canvas/MenuPopup/PresentBox/goNothing"), c.nothing);
  }
  // The last case's box, with 21 presents, is still open: page 1 took 20, so page 2 has a single
  // row.
  PresentBox* box = Top<PresentBox>();
  box->OnNext();
  EXPECT_EQ(Rows("ScrollNormal"), 1u);
  EXPECT_FALSE(Enabled("btnNext"));
  EXPECT_TRUE(Enabled("btnForward"));
  box->OnChangePageType(PresentBox::page_friend);
  EXPECT_EQ(Rows("ScrollFriend"), 35u);
  // With 35 friend presents the tab exceeds kPageSize but stays one page, so going forward must
  // change nothing.
  box->OnNext();
  EXPECT_EQ(Rows("ScrollFriend"), 35u);
  EXPECT_EQ(TextAt("Canvas/MenuPopup/PresentBox/txtMaxPage"), "1");
}

TEST_F(PresentBoxTest, AHeartPresentBeyond104HeartsIsRefused) {
  // A reward of type 11 adds 5 hearts. With 100 held, 100 + 5 = 105 passes kHeartCap, 104, and the
  // claim stops at a dialog before any request. With 99 the sum is exactly 104, which is still
  // allowed.
  PresentBox* box = Open(1, 0, 11, 5);
  app::GameData::Instance()._userData->heart = 100;
  box->OnReceive(box->pages[0].presentDatas[0]);
  ASSERT_NE(Top<ui::DialogOK>(), nullptr);
  EXPECT_EQ(server().Count("receivePresentBox"), 0u);
  Top<ui::DialogOK>()->OnOK();
  // Changed while the box is open: the cap has to be checked against the hearts held at the moment
  // of the claim.
  app::GameData::Instance()._userData->heart = 99;
  Answers(R"({"resultCode":0,"resultMsg":"ok"})");
  box->OnReceive(box->pages[0].presentDatas[0]);
  Frames();
  EXPECT_EQ(server().Count("receivePresentBox"), 1u);
  EXPECT_EQ(server().LastRequest("receivePresentBox").at("isBulk"), 0);
  EXPECT_EQ(server().LastRequest("receivePresentBox").at("presentSeq"), 1);
}

TEST_F(PresentBoxTest, AClaimShowsItsCardsThenItsGoodsAndNeverAnEarlierClaims) {
  PresentBox* box = Open(5);
  // Four cards are one more than the three the smaller card template takes, while a single good
  // fits the template for one. The list in the same answer has four presents, so the box should
  // drop from five rows to four.
  Answers(R"({"resultCode":0,"resultMsg":"ok","userPresentBoxList":)" + Presents(4) +
          R"(,"cardLevelUpInfoList":[{"cardId":1},{"cardId":2},{"cardId":3},{"cardId":4}],
             "supportGoodsInfoList":[{"goodsId":1}]})");
  box->OnReceive(box->pages[0].presentDatas[0]);
  Frames();
  // Four cards take the template for many; the goods follow; no message.
  ASSERT_NE(Top<ObtainedStub>(), nullptr);
  EXPECT_EQ(Top<ObtainedStub>()->Owner().Name(), ui::ObtainedScreens::Get().cardGetSeveral);
  // Finishing the card popup is what brings up the goods popup; the two are never expected
  // together.
  Top<ObtainedStub>()->Finish();
  ASSERT_NE(Top<ObtainedStub>(), nullptr);
  EXPECT_EQ(Top<ObtainedStub>()->Owner().Name(), ui::ObtainedScreens::Get().supportGoodsGetOne);
  Top<ObtainedStub>()->Finish();
  // The same box is on top again, refreshed in place rather than reopened.
  EXPECT_EQ(Top<PresentBox>(), box);
  EXPECT_EQ(Rows("ScrollNormal"), 4u);

  // The next claim's answer names no lists: only its message shows.
  Answers(R"({"resultCode":0,"resultMsg":"got it","userPresentBoxList":)" + Presents(3) + "}");
  box->OnReceive(box->pages[0].presentDatas[0]);
  Frames();
  ASSERT_NE(Top<ui::DialogOK>(), nullptr);
  EXPECT_EQ(Top<ui::DialogOK>()->text_body.Get()->GetText(), "got it");
  // Both counts must be back at 0, although the first claim brought cards and a good; otherwise
  // its popups could show again.
  EXPECT_EQ(box->cardCount, 0);
  EXPECT_EQ(box->goodsCount, 0);
}

TEST_F(PresentBoxTest, AFailedClaimKeepsTheBoxAsItWas) {
  PresentBox* box = Open(3);
  // Claiming the whole page asks first; the request goes out from the popup's OnOK, so the answer
  // is set before that.
  box->OnAllReceive();
  ASSERT_NE(Top<ui::OkCancelPopup>(), nullptr);
  // A failure that carries no lists. The three rows must remain, with the error dialog in front of
  // them.
  Answers(R"({"resultCode":1006,"resultType":2})");
  Top<ui::OkCancelPopup>()->OnOK();
  Frames();
  EXPECT_EQ(server().LastRequest("receivePresentBox").at("isBulk"), 1);
  EXPECT_EQ(Rows("ScrollNormal"), 3u);
  EXPECT_NE(Top<ui::DialogNetError>(), nullptr);
}

}  // namespace
}  // namespace dobon::home
