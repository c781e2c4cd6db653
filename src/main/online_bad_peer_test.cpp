// The app, built through its own start-up, against match servers that misbehave on loopback:
// each ends in its error dialog and the title, with nothing of the match applied.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/const_language.h"
#include "app/game_data.h"
#include "engine/text.h"
#include "match/byte_buffer.h"
#include "match/game.h"
#include "match/notices.h"
#include "match/stream_cipher.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "testing/app/test_app.h"
#include "testing/match_server_codec.h"
#include "testing/scripted_match_peer.h"

namespace dobon {
namespace {

using match::ByteBuffer;
using online::SocketClientListner;
using testing::PeerSession;
using testing::TestApp;

// Reads "authenticate", then plays the peer's part.
void Plain(
    PeerSession& peer, std::string_view name,
    const std::function<void(ByteBuffer&)>& write = [](ByteBuffer&) {}) {
  const match::StreamCipher plain;
  peer.Write(testing::ServerFrame(plain, name, write));
}

// Reads the client's messages, answering its keep-alive probes, until one of that name; false
// when the connection ends first.
bool ReadUntil(PeerSession& peer, std::string_view name) {
  const match::StreamCipher plain;
  while (auto frame = peer.ReadFrame()) {
    ByteBuffer received = testing::Received(*frame);
    const auto got = plain.GetCommand(received);
    if (got == name) return true;
    if (got == "serverKeepAlive") Plain(peer, "serverKeepAlive");
  }
  return false;
}

// Matches the app in seat 0, then deals it a card that is not in the match, once its
// introduction has ended (`afterIntroduction`) or at once.
void SendMatchThenBrokenDeal(PeerSession& peer, bool afterIntroduction) {
  Plain(peer, "successAuthenticate");
  if (!peer.ReadFrame()) return;  // matching
  match::NoticeMatchingComplete matched;
  for (int i = 0; i < 4; ++i) matched.memberInfoList[i].userId = "user" + std::to_string(i);
  matched.memberInfoList[0].userId = "me";
  Plain(peer, "noticeMatchingComplete",
        [&](ByteBuffer& out) { testing::WriteNotice(out, matched); });
  if (afterIntroduction && !ReadUntil(peer, "readyToReceiveDealCard")) return;
  std::array<match::CardList, 4> hands;
  for (int s = 0; s < 4; ++s)
    for (int k = 1; k <= 5; ++k) hands[s].push_back((s + 1) * 100 + k);
  hands[0][0] = 999;  // no such card
  match::NoticeDealCard deal(hands, 32, 0);
  deal.commandIndex = 1;
  Plain(peer, "noticeDealCard", [&](ByteBuffer& out) { testing::WriteNotice(out, deal); });
}

struct BadPeerCase {
  const char* name;
  std::function<void(PeerSession&)> afterAuthenticate;
  std::string_view dialog;
  friend void PrintTo(const BadPeerCase& c, std::ostream* out) { *out << c.name; }
};

class OnlineBadPeerTest : public ::testing::TestWithParam<BadPeerCase> {};

TEST_P(OnlineBadPeerTest, EndsInItsErrorAndTheTitleWithNothingApplied) {
  testing::ScriptedMatchPeer peer([](PeerSession& session) {
    if (!session.ReadFrame()) return;  // authenticate
    GetParam().afterAuthenticate(session);
    session.WaitForClose();
  });
  TestApp app;
  app.UseRealMatchConnection();
  // A peer that never answers holds the virtual clock only briefly before the app's own
  // time-out runs.
  app.holdAtMost = std::chrono::seconds(2);
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  match::Game::Instance().Clear();  // nothing of an earlier match in this process
  app::GameData& data = app::GameData::Instance();
  data.encryptUserId = "me";
  data.token = "token";
  data.multiServerIp = "127.0.0.1";
  data.multiServerPort = peer.port();
  shell::Main::Instance()->StartMultiGame([] {});

  ASSERT_TRUE(app.RunUntil(
      [] {
        SocketClientListner* listener = SocketClientListner::Instance();
        return listener && listener->phase() == SocketClientListner::PHASE::WAIT_ERROR;
      },
      30.0));
  engine::GameObject* body = app.Find("Canvas/MenuPopup/DialogOK/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetComponent<engine::Text>()->GetText(), GetParam().dialog);
  EXPECT_FALSE(SocketClientListner::Instance()->IsConnected());
  for (const match::Player& seat : match::Game::Instance().players) {
    EXPECT_TRUE(seat.deck.empty()) << "no hand was dealt";
  }
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/DialogOK/OK"));
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app.StepSeconds(1.0);
  data.LoadMultiGameInfo();
  EXPECT_TRUE(data.multiServerIp.empty()) << "the saved match is cleared";
  peer.Join();
}

INSTANTIATE_TEST_SUITE_P(
    Table, OnlineBadPeerTest,
    ::testing::Values(BadPeerCase{"NeverAnswers", [](PeerSession&) {},
                                  app::ConstLanguage::SocketError_Disconected},
                      BadPeerCase{"SendsABrokenFrame",
                                  [](PeerSession& peer) {
                                    const std::vector<std::uint8_t> broken = {0, 0, 0, 2, 0, 0};
                                    peer.Write(broken);
                                  },
                                  app::ConstLanguage::SocketError_Exception},
                      BadPeerCase{"DealsACardNotInTheMatch",
                                  [](PeerSession& peer) { SendMatchThenBrokenDeal(peer, true); },
                                  app::ConstLanguage::SocketError_Exception},
                      // The same while the match scene is still loading: the dialog is not lost
                      // with the scene that showed it.
                      BadPeerCase{"DealsACardNotInTheMatchDuringTheSceneLoad",
                                  [](PeerSession& peer) { SendMatchThenBrokenDeal(peer, false); },
                                  app::ConstLanguage::SocketError_Exception}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dobon
