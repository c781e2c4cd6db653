/*
 * Drives the card detail popup through the popup host, with small master tables, a fake web
 * backend and the test platform's video player. The fixture swaps its own data into the global
 * singletons and puts the master tables back afterwards. Tests script a server answer, press a
 * button by calling its handler and then step frames so that requests, dialogs and closing can
 * take effect. They check what is shown, what was sent and what the owner's callback received.
 */
#include "cards/card_detail_popup.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/rijndael_crypt.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "cards/card_view.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_ok.h"
#include "ui/dialog_ok_cancel.h"
#include "ui/popup_test_fixture.h"

namespace dobon::cards {
namespace {

using testing::FakeWebBackend;

// Each card stands for one case: 101 is a birthday card with an odd rarity, 102 its evolved form
// with a movie, 201 belongs to the graduated member 2, and 301 names member 99, who is not in the
// member list. The "\n" in takingWay is a JSON escape, so it reaches the popup as a real line
// break.
constexpr const char* kCards = R"([
  {"cardId":101,"cardName":"Spring","memberId":1,"rarityType":1,"levelUpType":3,
   "takingWay":"Gacha\nonly","sucidePeriod":"always","isBirthdayCard":true},
  {"cardId":102,"cardName":"Spring+","memberId":1,"rarityType":2,"levelUpType":3,
   "beforeEvolveCardId":101,"hasMovie":true},
  {"cardId":201,"cardName":"Gone","memberId":2,"rarityType":2,"beforeEvolveCardId":101},
  {"cardId":301,"cardName":"Nobody","memberId":99}])";

class CardDetailTest : public ui::PopupTest {
 protected:
  CardDetailTest() {
    app::GameData& data = app::GameData::Instance();
    // Switched on again in the destructor, because GameData outlives the test.
    data.enableDownloadBundle = false;
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    data._userData = std::make_shared<app::userData>();
    data._userData->oshiIdolCardHome = std::make_shared<app::userIdolCard>();
    data.changedCardDeck = nullptr;
    // The fake backend is in place before the client is created, so requests go to it.
    engine::WebBackend::Install(backend);
    engine.CreateObject("Client")->AddComponent<api::Client>();

    app::MasterData& master = app::MasterData::Instance();
    // Keep the current tables before replacing them; the destructor puts them back for tests that
    // run later in the same process.
    saved = {master.mstIdolCardList, master.mstIdolMemberList, master.mstIdolCardLevelUpList};
    master.mstIdolCardList = std::make_shared<app::mstIdolCardList>();
    master.mstIdolCardList->ParseJSON(boost::json::parse(kCards));
    master.mstIdolMemberList = std::make_shared<app::mstIdolMemberList>();
    master.mstIdolMemberList->ParseJSON(
        boost::json::parse(R"([{"memberId":1},{"memberId":2,"isGraduate":true}])"));
    master.mstIdolCardLevelUpList = std::make_shared<app::mstIdolCardLevelUpList>();
    // Two levels with different limits show that the popup picks the one for the card's level:
    // Owned cards are level 5, so 90 is expected and not 80.
    master.mstIdolCardLevelUpList->ParseJSON(boost::json::parse(
        R"([{"levelUpType":3,"levelList":[{"level":4,"maxExp":80},{"level":5,"maxExp":90}]}])"));
    RegisterCardScreens();
  }
  // Undoes the changes to the shared tables, the edited deck and the backend, so they do not leak
  // into other tests.
  ~CardDetailTest() override {
    app::MasterData& master = app::MasterData::Instance();
    master.mstIdolCardList = saved.cards;
    master.mstIdolMemberList = saved.members;
    master.mstIdolCardLevelUpList = saved.curves;
    app::GameData& data = app::GameData::Instance();
    data.changedCardDeck = nullptr;
    data.enableDownloadBundle = true;
    engine::WebBackend::Install(nullptr);
  }

  // Level 5, 12 experience and 12.5 percent are the numbers behind the texts expected in
  // ProfileAndButtonsByCard. 12.5 is exact in binary, so its shortest form is plain.
  static std::shared_ptr<app::userIdolCard> Owned(int cardId, std::int64_t serial) {
    auto card = std::make_shared<app::userIdolCard>();
    card->cardId = cardId;
    card->cardSerialNo = serial;
    card->level = 5;
    card->exp = 12;
    card->suicidePctg = 12.5f;
    return card;
  }
  CardInformation* Open(std::shared_ptr<app::userIdolCard> card, bool isSetActive = false,
                        CardInformation::OnFinishDelegate callback = {}, bool isLock = true) {
    // Goes through the host, so the opener installed by RegisterCardScreens is exercised too. The
    // cast gives null if another kind of popup comes back.
    auto* popup = dynamic_cast<CardInformation*>(
        host->ShowCardInformation(std::move(card), isSetActive, std::move(callback), isLock));
    engine.Step(kFrame);
    return popup;
  }
  // The deck being edited: the slots' serials (0 empty), and its favourite.
  static void Deck(const std::vector<std::int64_t>& serials, std::int64_t oshi) {
    boost::json::array slots;
    for (std::int64_t s : serials) slots.push_back(boost::json::object{{"cardSerialNo", s}});
    boost::json::object deck{{"cardDeckId", 1}, {"oshiCardSerialNo", oshi}};
    deck["userIdolCardList"] = slots;
    auto working = std::make_shared<app::GameData::LocalChangedCardDeck>();
    // Matches the cardDeckId above, so the popup finds the deck; a test changes it to 4 to make
    // the lookup miss.
    working->deckId = 1;
    working->decks = std::make_shared<app::userIdolCardDeckList>();
    // A failed ASSERT leaves only this helper, and the calling test goes on with its deck unset.
    ASSERT_TRUE(working->decks->ParseJSON(boost::json::value(boost::json::array{deck})));
    app::GameData::Instance().changedCardDeck = working;
  }
  // Counts requests by the page name in the address, so repeated calls to one page can be told
  // from a single one.
  int SentCountOf(std::string_view page) const {
    int n = 0;
    for (const auto& sent : backend->sent()) {
      if (sent.spec.url.find(std::string("/") + std::string(page) + ".twl") != std::string::npos)
        ++n;
    }
    return n;
  }
  // The button must exist; a missing one is dereferenced here and does not count as hidden.
  static bool Shown(const engine::WeakRef<engine::Button>& b) {
    return b.Get()->Owner().ActiveSelf();
  }
  static bool Usable(const engine::WeakRef<engine::Button>& b) { return b.Get()->Interactable(); }
  template <class T>
  T* Top() const {
    // Null both for an empty stack and for a top popup of another type, so one check covers the
    // two.
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  void Answer(std::string_view page, std::string_view json) {
    testing::ScriptedGameServer(backend).Answer(page, json);
  }
  // Looks at the latest request to the page. An empty result means no request or no serial in it,
  // which keeps that case apart from a serial of 0 that was really sent.
  std::optional<std::int64_t> SentSerial(std::string_view page) const {
    const auto bodies = testing::ScriptedGameServer(backend).Requests(page);
    if (bodies.empty() || !bodies.back().contains("cardSerialNo")) return std::nullopt;
    return bodies.back().at("cardSerialNo").to_number<std::int64_t>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  // The order of these members must match the braces in the constructor, which fill them by
  // position.
  struct Saved {
    std::shared_ptr<app::mstIdolCardList> cards;
    std::shared_ptr<app::mstIdolMemberList> members;
    std::shared_ptr<app::mstIdolCardLevelUpList> curves;
  } saved;
  // Initialized before the constructor's body runs, which is where it gets installed.
  std::shared_ptr<FakeWebBackend> backend = std::make_shared<FakeWebBackend>();
  std::vector<std::int64_t> reports;
  // Collects the owner's reports in order. It captures the fixture, which outlives the popups
  // opened by a test.
  CardInformation::OnFinishDelegate Recording() {
    return [this](std::int64_t v) { reports.push_back(v); };
  }
};

TEST_F(CardDetailTest, ProfileAndButtonsByCard) {
  CardInformation* p = Open(Owned(101, 11));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txtName.Get()->GetText(), "Spring");
  EXPECT_EQ(p->txtLevel.Get()->GetText(), "5");
  // 12 is the owned card's experience and 90 the limit for level 5 on curve 3.
  EXPECT_EQ(p->txtExp.Get()->GetText(), "<color=#FFE400>12</color> <color=#E6E6E6>/ 90</color>");
  EXPECT_EQ(p->txtPctg.Get()->GetText(), "12.5％");
  EXPECT_EQ(p->txtCardGet.Get()->GetText(), "Gachaonly");
  EXPECT_NE(p->common_card.Get(), nullptr);
  EXPECT_TRUE(Shown(p->btnVoice));
  EXPECT_FALSE(Shown(p->btnMovie));
  EXPECT_FALSE(Shown(p->btnBefore));  // an odd rarity has no earlier form
  EXPECT_TRUE(Shown(p->btnHomeLock));
  EXPECT_FALSE(Shown(p->btnHomeUnLock));

  CardInformation* evolved = Open(Owned(102, 12));
  // Card 102 has the even rarity 2 and names 101 as its earlier form, so both conditions for the
  // button hold.
  EXPECT_TRUE(Shown(evolved->btnBefore));
  EXPECT_FALSE(Shown(evolved->btnAfter));
  EXPECT_TRUE(Shown(evolved->btnMovie));
  EXPECT_FALSE(Shown(evolved->btnVoice));

  // A graduated member offers neither deck buttons nor the home lock.
  CardInformation* graduated = Open(Owned(201, 13), true, Recording());
  EXPECT_FALSE(graduated->goChange.Get()->ActiveSelf());
  EXPECT_FALSE(Shown(graduated->btnHomeLock));
  EXPECT_FALSE(Shown(graduated->btnHomeUnLock));
}

// Deck buttons and home lock are both requested, yet stay hidden because Show returns before
// reaching them. Closing must still work without a callback.
TEST_F(CardDetailTest, MissingMemberShowsNothingButClose) {
  CardInformation* p = Open(Owned(301, 14), true, {}, true);
  EXPECT_EQ(p->common_card.Get(), nullptr);
  EXPECT_EQ(p->txtName.Get()->GetText(), "");
  EXPECT_FALSE(p->goChange.Get()->ActiveSelf());
  EXPECT_FALSE(Shown(p->btnHomeLock));
  p->OnClose();
  Frames(1);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(CardDetailTest, RemoveButtonNeedsTwoCardsAndNotTheFavourite) {
  struct Case {
    std::vector<std::int64_t> slots;
    std::int64_t oshi;
    bool set, remove, removable;
  };
  // The popup shows card 11 each time. Alone it cannot leave the deck, as favourite it cannot
  // either, and beside favourite 12 it can. In the last row it is not in the deck, so only set is
  // offered.
  const std::vector<Case> cases = {{{11, 0, 0, 0, 0}, 0, false, true, false},
                                   {{11, 12, 0, 0, 0}, 11, false, true, false},
                                   {{11, 12, 0, 0, 0}, 12, false, true, true},
                                   {{12, 13, 0, 0, 0}, 12, true, false, false}};
  for (const Case& c : cases) {
    Deck(c.slots, c.oshi);
    CardInformation* p = Open(Owned(101, 11), true, Recording());
    EXPECT_TRUE(p->goChange.Get()->ActiveSelf());
    EXPECT_EQ(Shown(p->btnSet), c.set) << c.oshi;
    EXPECT_EQ(Shown(p->btnRemove), c.remove) << c.oshi;
    if (c.remove) {
      EXPECT_EQ(Usable(p->btnRemove), c.removable) << c.oshi;
    }
    // Clear the stack so that each case starts with a fresh popup.
    host->CloseAll();
    Frames(1);
  }
  // A selected deck outside the list offers neither.
  Deck({11}, 0);
  // The list holds only deck 1, so the lookup for 4 finds nothing.
  app::GameData::Instance().changedCardDeck->deckId = 4;
  CardInformation* p = Open(Owned(101, 11), true, Recording());
  EXPECT_FALSE(Shown(p->btnSet));
  EXPECT_FALSE(Shown(p->btnRemove));
}

// With a callback the popup reports -1 and stays open. The second popup has none, closes itself
// and leaves the first on top.
TEST_F(CardDetailTest, CloseWithCallbackLeavesClosingToOwner) {
  CardInformation* p = Open(Owned(101, 11), false, Recording());
  p->OnClose();
  Frames(1);
  EXPECT_EQ(reports, std::vector<std::int64_t>{-1});
  EXPECT_EQ(Top<CardInformation>(), p);

  CardInformation* plain = Open(Owned(101, 11));
  plain->OnClose();
  Frames(1);
  EXPECT_EQ(Top<CardInformation>(), p);
}

TEST_F(CardDetailTest, SetReportsSerialThenDialogOkCloses) {
  // Card 11 is not in this deck, so setting it is the change being made.
  Deck({12, 0, 0, 0, 0}, 12);
  CardInformation* p = Open(Owned(101, 11), true, Recording());
  p->OnSet();
  Frames(1);
  EXPECT_EQ(reports, std::vector<std::int64_t>{11});
  auto* dialog = Top<ui::DialogOK>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text_body.Get()->GetText(), "デッキにセットしました。");
  // The dialog's OK closes the popup as well, which leaves the stack empty.
  dialog->OnOK();
  Frames(1);
  EXPECT_TRUE(host->Stack().empty());

  // An owner that closed the popup itself leaves the dialog's OK nothing to do.
  CardInformation* q = Open(Owned(101, 11), true, [this](std::int64_t v) {
    reports.push_back(v);
    host->CloseAll();
  });
  // The callback closes the popup while OnRemove is still running. The 0 must arrive all the same.
  q->OnRemove();
  Frames(1);
  EXPECT_EQ(reports.back(), 0);
}

TEST_F(CardDetailTest, UnlockSendsZeroAndShowsLockAgain) {
  // The home card has the same card id as the opened one, so the popup starts with the unlock
  // button.
  app::GameData::Instance()._userData->oshiIdolCardHome->cardId = 101;
  CardInformation* p = Open(Owned(101, 11));
  EXPECT_TRUE(Shown(p->btnHomeUnLock));
  Answer("changeHomeLockCard", R"({"resultCode":0})");
  p->OnHomeCard(true);
  Frames(1);
  auto* ask = Top<ui::DialogOKCancel>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->text_body.Get()->GetText(), "ロック設定を解除しますか？");
  ask->OnOK();
  // Enough frames for the dialog to close and the request to be answered.
  Frames(30);
  EXPECT_EQ(SentSerial("changeHomeLockCard"), 0);
  EXPECT_TRUE(Shown(p->btnHomeLock));
  EXPECT_FALSE(Shown(p->btnHomeUnLock));
}

// Calls the request directly, without the dialog, and closes the popup before any frame runs. The
// answer then finds no popup, but the request must still go out with serial 11.
TEST_F(CardDetailTest, LockAnswerAfterPopupClosedReachesNothing) {
  CardInformation* p = Open(Owned(101, 11));
  Answer("changeHomeLockCard", R"({"resultCode":0})");
  p->ChangeHomeLockCard(11, false);
  host->CloseAll();
  Frames(30);
  EXPECT_EQ(SentSerial("changeHomeLockCard"), 11);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(CardDetailTest, MovieReplayAsksAgainAndErrorRestoresMusic) {
  auto& player = *platform.videoPlayer;
  CardInformation* p = Open(Owned(102, 12));
  Answer("getIdolMovieUrl", R"({"resultCode":0,"movieUrl":"https://m.example/1.mp4"})");
  p->OnPlayMovie();
  Frames(30);
  ASSERT_EQ(player.played.size(), 1u);
  // The fake player raises its events on demand: started darkens the page, ended lightens it
  // again.
  ASSERT_TRUE(player.Start());
  EXPECT_TRUE(p->goDark.Get()->ActiveSelf());
  ASSERT_TRUE(player.End());
  EXPECT_FALSE(p->goDark.Get()->ActiveSelf());

  p->OnPlayMovie();
  Frames(30);
  // The second playback asks the server again instead of reusing the first address.
  EXPECT_EQ(SentCountOf("getIdolMovieUrl"), 2);
  ASSERT_EQ(player.played.size(), 2u);
  EXPECT_EQ(player.played[1], "https://m.example/1.mp4");
  // Fails before any started event, so the error path has to work without PlayStart having run.
  ASSERT_TRUE(player.Fail("broken"));
  EXPECT_FALSE(p->goDark.Get()->ActiveSelf());
  auto* dialog = Top<ui::DialogOK>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text_body.Get()->GetText(),
            "通信エラー。\n通信環境が不安定です。\n電波の良いところで再度試してください。");
}

TEST_F(CardDetailTest, ZoomOpensViewThatClosesOnlyWhenLoaded) {
  CardInformation* p = Open(Owned(102, 12));
  // Flip to the earlier form first, so the zoom must pick card 101 and not the owned 102.
  p->OnCardBefore();
  EXPECT_TRUE(Shown(p->btnAfter));
  p->OnCardZoom();
  auto* view = Top<CardView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->common_card.Get()->mst()->cardId, 101);  // the earlier form is shown
  // The page goes dark only once the view reports that it has loaded, which takes a few frames.
  Frames(3);
  ASSERT_TRUE(view->loaded);
  EXPECT_TRUE(p->goDark.Get()->ActiveSelf());
  p->OnClose();  // ignored while the view is open
  EXPECT_EQ(Top<CardView>(), view);
  // Closing the view runs the popup's first callback, which clears isFinished and the dark layer.
  view->OnClose();
  Frames(1);
  EXPECT_FALSE(p->isFinished);
  EXPECT_FALSE(p->goDark.Get()->ActiveSelf());
  EXPECT_EQ(Top<CardInformation>(), p);
}

}  // namespace
}  // namespace dobon::cards
