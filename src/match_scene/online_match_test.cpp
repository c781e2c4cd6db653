// An online match in the match scene, fed by the real match connection's listener over a fake
// transport: matched, loaded, dealt, and the local player's play goes out as a message whose
// notice comes back onto the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "match/byte_buffer.h"
#include "match/notices.h"
#include "match/stream_cipher.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/timer_view.h"
#include "online/scripted_online_hooks.h"
#include "online/online_templates.h"
#include "online/socket_client_listner.h"
#include "testing/fake_match_transport.h"
#include "testing/match_server_codec.h"

namespace dobon::match_scene {
namespace {

using match::ByteBuffer;
using match::Game;

class OnlineMatchTest : public MatchSceneTest {
 protected:
  OnlineMatchTest() {
    online::RegisterOnlineTemplates();
    Game& game = Game::Instance();
    game.Clear();
    game.isInplay = false;
    app::GameData& data = app::GameData::Instance();
    data.encryptUserId = "me";
    data.token = "login-token";
    data.multiServerIp = "127.0.0.1";
    data.multiServerPort = 4100;
    data.multiToken = "token";
    hooks->onLoadGame = [this] { engine.Scenes().Load("game"); };
    hooks->onMatchSceneOnError = [] {
      if (DobonScene* scene = DobonScene::Instance()) scene->OnError();
    };
    engine::GameObject* object = engine.CreateObject("Listener");
    object->SetActive(false);
    listener = object->AddComponent<online::SocketClientListner>();
    listener->transportFactory = [this] { return transport; };
    object->SetActive(true);
    engine::DontDestroyOnLoad(object);
  }
  ~OnlineMatchTest() override {
    app::GameData::Instance().ClearMultiGameInfo();
    Game::Instance().isInplay = false;
  }

  template <class Write>
  void Receive(std::string_view name, Write&& write) {
    transport->PushBytes(testing::ServerFrame(server, name, write));
  }
  template <class Notice>
  void ReceiveNotice(const Notice& notice) {
    Receive(notice.MessageName(), [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
  }
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const auto& frame : transport->sent()) {
      ByteBuffer received = testing::Received(frame);
      names.push_back(server.GetCommand(received).value_or("<broken>"));
    }
    return names;
  }
  // Connects, authenticates with the level-2 cipher and is matched in seat 2.
  void Match() {
    // The scripted server answers no keep-alive; the introduction outlasts its time-out.
    listener->useServerKeepAlive = false;
    engine.Scenes().Load("menu");
    StepFrames(2, kStep);
    listener->StartMatching([] {});
    StepFrames(1, kStep);
    transport->PushConnected();
    StepFrames(2, kStep);
    Receive("successAuthenticate", [](ByteBuffer& out) {
      out.WriteByte(2);
      out.WriteByte(1);
      out.WriteString("seed");
    });
    StepFrames(1, kStep);
    auto key = match::MakeStreamKey(match::SocketSecurityType::MD5,
                                    app::AppConfig::Current().streamKeyPrefix, "seed");
    server.Install(match::SocketSecurityLevel::level2, match::SocketSecurityType::MD5, *key);
    StepFrames(1, kStep);
    match::NoticeMatchingComplete matched;
    for (int i = 0; i < 4; ++i) matched.memberInfoList[i].userId = "user" + std::to_string(i);
    matched.memberInfoList[2].userId = "me";
    ReceiveNotice(matched);
    StepFrames(3, kStep);
  }

  std::shared_ptr<testing::FakeMatchTransport> transport =
      std::make_shared<testing::FakeMatchTransport>();
  match::StreamCipher server{app::AppConfig::Current().streamKeyPrefix};
  online::ScopedOnlineHooks hooks;
  online::SocketClientListner* listener = nullptr;
};

TEST_F(OnlineMatchTest, TheListenerFeedsTheSceneAndCarriesTheLocalPlay) {
  ASSERT_NO_FATAL_FAILURE(Match());
  DobonScene* scene = DobonScene::Instance();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->localServer(), nullptr);
  EXPECT_TRUE(scene->waitingView->ActiveSelf());

  // Loading, then "readyToBeginGame"; after the introduction "readyToReceiveDealCard".
  const double end = engine.GetClock().Time() + 10;
  auto sent = [&](const char* name) {
    const auto names = SentNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  while (engine.GetClock().Time() < end && !sent("readyToReceiveDealCard")) StepFrames(1, kStep);
  ASSERT_TRUE(sent("readyToBeginGame"));
  ASSERT_TRUE(sent("readyToReceiveDealCard"));
  EXPECT_FALSE(scene->waitingView->ActiveSelf());

  // The deal, the local player first.
  std::array<match::CardList, 4> hands;
  int32_t next = 0;
  const int32_t ids[] = {101, 202, 303, 404, 105, 206, 307, 408, 109, 210,
                         311, 412, 113, 201, 302, 403, 104, 205, 306, 407};
  for (int r = 0; r < 5; ++r)
    for (int s = 0; s < 4; ++s) hands[s].push_back(ids[next++]);
  match::NoticeDealCard deal(hands, 32, 2);
  deal.commandIndex = 1;
  ReceiveNotice(deal);
  match::NoticeTurnPlayer turn(2);
  turn.commandIndex = 2;
  ReceiveNotice(turn);
  while (engine.GetClock().Time() < end + 10 && !(scene->isDuringSelectHand && Idle(*scene)))
    StepFrames(1, kStep);
  ASSERT_TRUE(scene->isDuringSelectHand);
  ExpectTableMatchesState(*scene);
  EXPECT_TRUE(Game::Instance().enableTimer);
  EXPECT_TRUE(scene->timerView->active);

  // A tap on a card and on the play button: "dropCard" goes out, its notice comes back.
  auto* hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
  ASSERT_FALSE(hand->deck.empty());
  TrumpCard* card = hand->deck.back();
  player.TapTable(TappingPlayer::ScreenOf(*scene, *card));
  ASSERT_TRUE(card->selected);
  ASSERT_TRUE(player.Tap(scene->uiGroup->buttonDropCard));
  EXPECT_EQ(SentNames().back(), "dropCard");
  match::NoticeDropCard played(2, 4, card->cardId, match::SeatList{});
  played.commandIndex = 3;
  ReceiveNotice(played);
  StepSeconds(1.5, kStep);
  ExpectTableMatchesState(*scene);
  ASSERT_EQ(scene->deckView->fieldCards.size(), 1u);
  EXPECT_EQ(scene->deckView->fieldCards.back(), card);
  EXPECT_EQ(Game::Instance().lastCommandIndex, 3);
}

}  // namespace
}  // namespace dobon::match_scene
