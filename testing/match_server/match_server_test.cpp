// The reference match server against entrants played by the test over loopback.
#include "testing/match_server/match_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "match/byte_buffer.h"
#include "match/match_message_parser.h"
#include "match/match_messages.h"
#include "match/notices.h"
#include "match/stream_cipher.h"
#include "testing/game_server/match_entry.h"
#include "testing/match_server/test_entrant.h"
#include "testing/match_server/test_match_server.h"

namespace dobon::testing {
namespace {

using match::SocketSecurityLevel;
using match::SocketSecurityType;
using ::testing::Contains;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

struct CipherCase {
  const char* name;
  SocketSecurityLevel level;
  SocketSecurityType digest;
  friend void PrintTo(const CipherCase& c, std::ostream* out) { *out << c.name; }
};

class MatchServerCipherTest : public ::testing::TestWithParam<CipherCase> {};

TEST_P(MatchServerCipherTest, FourEntrantsPlayAWholeMatchWithStampsAndGetTheirRecords) {
  TestGameServer game(3);
  auto options = TestMatchServer::QuickOptions();
  options.level = GetParam().level;
  options.digest = GetParam().digest;
  options.fillAfter = -1ms;  // four players, no computers
  TestMatchServer server(game, options);
  std::vector<std::unique_ptr<TestEntrant>> entrants;
  for (int i = 0; i < 4; ++i) {
    const MatchPlayer player = MakeMatchPlayer(game, "player" + std::to_string(i));
    // Player i holds goods 30 + i in the first slot of its support deck.
    game->WithStore([&](game_server::Store& store) {
      store.SetDeckSlot(player.userId, game_server::Store::kGoods, 1, 1, 30 + i);
      return 0;
    });
    entrants.push_back(std::make_unique<TestEntrant>(server.port(), player, 10 + i));
    entrants.back()->totalPctg = 105 + 100 * i;
    ASSERT_TRUE(entrants.back()->Start());
  }
  std::set<int> seats;
  std::vector<std::int64_t> firstScores;
  int stampsSent = 0, stampsReceived = 0;
  for (auto& entrant : entrants) {
    ASSERT_TRUE(entrant->WaitForEnd(10s));
    const auto out = entrant->outcome();
    EXPECT_THAT(out.errors, ::testing::IsEmpty());
    ASSERT_TRUE(out.result.has_value());
    seats.insert(out.seat);
    std::vector<std::int64_t> scores;
    for (int s = 1; s <= 4; ++s)
      scores.push_back(out.result->at("score" + std::to_string(s)).as_int64());
    if (firstScores.empty()) firstScores = scores;
    EXPECT_EQ(scores, firstScores) << "every player sees the same ranking";
    // Entries come in finishing order; the player's own names its seat.
    static constexpr const char* kOrdinal[] = {"1st", "2nd", "3rd", "4th"};
    int mine = -1;
    for (int k = 0; k < 4; ++k) {
      if (out.result->at("resultIndex" + std::to_string(k + 1)).as_int64() == out.seat) mine = k;
      if (k > 0) {
        EXPECT_GE(scores[k - 1], scores[k]) << "best first";
      }
    }
    ASSERT_GE(mine, 0);
    EXPECT_EQ(out.result->at(std::string("friendApplyFlg") + kOrdinal[mine]).as_int64(), 0);
    stampsSent += out.stampsSent;
    stampsReceived += out.stampsReceived;
  }
  EXPECT_EQ(seats.size(), 4u);
  // Every player sees each seat's support as that seat's matching named it.
  for (const auto& viewer : entrants) {
    for (int i = 0; i < 4; ++i) {
      const int seat = entrants[i]->seat();
      ASSERT_GE(seat, 0);
      ASSERT_FALSE(viewer->outcome().goods[seat].empty());
      EXPECT_FLOAT_EQ(viewer->outcome().support[seat], 10.5f + 10.0f * i);
      EXPECT_EQ(viewer->outcome().goods[seat].front(), 30 + i);
    }
  }
  EXPECT_GT(stampsSent, 0);
  EXPECT_EQ(stampsReceived, 3 * stampsSent) << "each stamp reaches the three other players";
  EXPECT_EQ(server->FinishedMatches(), 1);
  EXPECT_THAT(server->Refusals(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ciphers, MatchServerCipherTest,
    ::testing::Values(
        CipherCase{"Plain", SocketSecurityLevel::none, SocketSecurityType::MD5},
        CipherCase{"Level1Md5", SocketSecurityLevel::level1, SocketSecurityType::MD5},
        CipherCase{"Level2Sha256", SocketSecurityLevel::level2, SocketSecurityType::SHA256},
        CipherCase{"Level2Sha512", SocketSecurityLevel::level2, SocketSecurityType::SHA512}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchServer, ComputerEntrantsFillTheSeatsAndTheMatchRunsFlagWhilePlayed) {
  TestGameServer game(4);
  TestMatchServer server(game, TestMatchServer::QuickOptions());
  const MatchPlayer player = MakeMatchPlayer(game, "alone");
  auto hearts = [&] {
    return game->WithStore(
        [&](game_server::Store& store) { return store.UserValue(player.userId, "heart"); });
  };
  const std::int64_t heartsBefore = hearts();
  TestEntrant entrant(server.port(), player, 5);
  entrant.totalPctg = 33;
  ASSERT_TRUE(entrant.Start());
  ASSERT_TRUE(entrant.WaitForEnd(10s));
  const auto out = entrant.outcome();
  EXPECT_THAT(out.errors, ::testing::IsEmpty());
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_FLOAT_EQ(out.support[seat], seat == out.seat ? 3.3f : 0.0f) << "computers bring none";
  }
  ASSERT_TRUE(out.result.has_value());
  EXPECT_GT(out.notices, 3);
  EXPECT_TRUE(out.result->contains("playerRankList")) << "the game server's whole record";
  EXPECT_EQ(hearts(), heartsBefore - 1) << "the heart staked is spent";
  EXPECT_EQ(server->FinishedMatches(), 1);
  const bool playing = game->WithStore(
      [&](game_server::Store& store) { return game_server::IsMatchPlaying(store, player.userId); });
  EXPECT_FALSE(playing) << "the end of the match clears the running flag";
}

TEST(MatchServer, AnEntryKeyOrTokenNotHandedOutIsRefused) {
  TestGameServer game(5);
  TestMatchServer server(game, TestMatchServer::QuickOptions());
  MatchPlayer badKey = MakeMatchPlayer(game, "badkey");
  badKey.authKey += 1;
  MatchPlayer badToken = MakeMatchPlayer(game, "badtoken");
  badToken.token = "not-the-token";
  for (const MatchPlayer& player : {badKey, badToken}) {
    TestEntrant entrant(server.port(), player);
    ASSERT_TRUE(entrant.Start());
    ASSERT_TRUE(entrant.WaitForEnd(5s));
    EXPECT_THAT(entrant.outcome().errors, Contains(HasSubstr("認証")));
    EXPECT_FALSE(entrant.outcome().result.has_value());
  }
  EXPECT_EQ(server->FinishedMatches(), 0);
}

TEST(MatchServer, ARejoinWithoutARunningMatchIsRefusedWithItsError) {
  TestGameServer game(9);
  TestMatchServer server(game, TestMatchServer::QuickOptions());
  TestEntrant entrant(server.port(), MakeMatchPlayer(game, "late"));
  entrant.rejoin = true;
  ASSERT_TRUE(entrant.Start());
  ASSERT_TRUE(entrant.WaitForEnd(5s));
  EXPECT_THAT(entrant.outcome().errors, Contains(HasSubstr("終了")));
  EXPECT_THAT(server->Refusals(), Contains(HasSubstr("no match in play")));
}

// A client that sends what the rules do not allow, once: the server refuses and logs it, the
// match goes on as if it was never sent.
struct BadClientCase {
  const char* name;
  // Sends the bad message when the notice gives the moment; whether it did.
  bool (*misbehave)(TestEntrant& entrant, const match::Command& notice);
  const char* refusal;
  friend void PrintTo(const BadClientCase& c, std::ostream* out) { *out << c.name; }
};

class MatchServerBadClientTest : public ::testing::TestWithParam<BadClientCase> {};

TEST_P(MatchServerBadClientTest, IsRefusedLoggedAndNothingApplied) {
  TestGameServer game(6);
  TestMatchServer server(game, TestMatchServer::QuickOptions());
  TestEntrant entrant(server.port(), MakeMatchPlayer(game, "cheat"), 3);
  entrant.misbehave = GetParam().misbehave;
  ASSERT_TRUE(entrant.Start());
  ASSERT_TRUE(entrant.WaitForEnd(10s));
  const auto out = entrant.outcome();
  EXPECT_THAT(out.errors, ::testing::IsEmpty()) << "the match went on";
  EXPECT_TRUE(out.result.has_value());
  const auto refusals = server->Refusals();
  ASSERT_EQ(refusals.size(), 1u) << "exactly the one bad message";
  EXPECT_THAT(refusals[0], HasSubstr(GetParam().refusal));
  EXPECT_EQ(server->FinishedMatches(), 1);
}

void SendInts(TestEntrant& e, std::string_view name, std::initializer_list<int32_t> ints,
              std::initializer_list<int> bytes = {}) {
  match::ByteBuffer out;
  for (int32_t v : ints) out.WriteInt(v);
  for (int v : bytes) out.WriteByte(v);
  const auto content = out.Content();
  e.SendRaw(name, {content.begin(), content.end()});
}

int32_t TurnOf(const match::Command& notice) {
  auto* turn = dynamic_cast<const match::NoticeTurnPlayer*>(&notice);
  return turn ? turn->who : -1;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatchServerBadClientTest,
    ::testing::Values(BadClientCase{"PlaysOutOfTurn",
                                    [](TestEntrant& e, const match::Command& n) {
                                      const int32_t who = TurnOf(n);
                                      if (who < 0 || who == e.seat() || e.hand().empty())
                                        return false;
                                      SendInts(e, "dropCard", {e.hand()[0], 0});
                                      return true;
                                    },
                                    "out of turn"},
                      BadClientCase{"PlaysACardNotHeld",
                                    [](TestEntrant& e, const match::Command& n) {
                                      if (TurnOf(n) != e.seat()) return false;
                                      int32_t card = 101;
                                      while (e.hand().contains(card)) ++card;
                                      SendInts(e, "dropCard", {card, 0});
                                      return true;
                                    },
                                    "a card not in the hand"},
                      BadClientCase{"ChoosesASuitOutOfRange",
                                    [](TestEntrant& e, const match::Command&) {
                                      SendInts(e, "selectWild", {}, {9, 0, 0, 0, 0});
                                      return true;
                                    },
                                    "a suit out of range"},
                      BadClientCase{"SwitchesAGlowStickSlotOutOfRange",
                                    [](TestEntrant& e, const match::Command&) {
                                      SendInts(e, "switchCyalume", {}, {200, 1});
                                      return true;
                                    },
                                    "a slot out of range"},
                      BadClientCase{"DeclaresDobonUnoffered",
                                    [](TestEntrant& e, const match::Command&) {
                                      SendInts(e, "dobon", {0}, {1});
                                      return true;
                                    },
                                    "no dobon offered"},
                      BadClientCase{"SendsAStampNotInTheDeck",
                                    [](TestEntrant& e, const match::Command&) {
                                      SendInts(e, "talk", {987654});
                                      return true;
                                    },
                                    "a stamp not in the deck"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchServer, AShortMessageEndsTheConnectionAndIsLogged) {
  TestGameServer game(8);
  TestMatchServer server(game, TestMatchServer::QuickOptions());
  TestEntrant entrant(server.port(), MakeMatchPlayer(game, "short"), 3);
  entrant.misbehave = [](TestEntrant& e, const match::Command& n) {
    if (TurnOf(n) != e.seat()) return false;
    e.SendRaw("dropCard", std::vector<std::uint8_t>{0, 1});
    return true;
  };
  ASSERT_TRUE(entrant.Start());
  ASSERT_TRUE(entrant.WaitForEnd(10s));
  EXPECT_THAT(entrant.outcome().errors, Contains(HasSubstr("closed")));
  EXPECT_THAT(server->Refusals(), Contains(HasSubstr("broken dropCard")));
}

// A client of its own making over loopback, without the stream cipher (the server offers none).
class RawClient {
 public:
  explicit RawClient(int port, int receiveBuffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) {
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool connected() const { return connected_; }

  bool Send(std::string_view name, std::span<const std::uint8_t> payload = {}) {
    match::ByteBuffer buffer = cipher_.CreateMessageBuffer(name, true);
    buffer.WriteBytes(payload);
    cipher_.Seal(buffer, true);
    std::vector<std::uint8_t> bytes(buffer.Content().begin(), buffer.Content().end());
    return SendBytes(bytes);
  }
  bool SendBytes(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
  }
  bool Authenticate(const MatchPlayer& player) {
    match::AuthenticateMessage auth;
    auth.userId = static_cast<std::int32_t>(player.userId);
    auth.deviceKey = "test-device";
    auth.multiToken = player.token;
    auth.appVer = "1.0.0";
    auth.multiAuthKey = player.authKey;
    match::ByteBuffer buffer = match::BuildMessage(cipher_, auth);
    cipher_.Seal(buffer, true);
    std::vector<std::uint8_t> bytes(buffer.Content().begin(), buffer.Content().end());
    return SendBytes(bytes) && ReadSome(5s);
  }
  // Whether bytes came before the time-out (the end of the stream is not bytes).
  bool ReadSome(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char chunk[4096];
    return ::recv(fd_, chunk, sizeof chunk, 0) > 0;
  }
  // Whether the server closed the connection before the time-out, reading what came first.
  bool WaitForClose(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    char chunk[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got == 0 || (got < 0 && errno != EINTR)) return true;
    }
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  match::StreamCipher cipher_{""};
};

match_server::MatchServer::Options PlainOptions() {
  auto options = TestMatchServer::QuickOptions();
  options.level = SocketSecurityLevel::none;
  options.fillAfter = -1ms;  // the connections only wait
  return options;
}

TEST(MatchServerConnections, AConnectionThatDoesNotAuthenticateOrThenFallsSilentIsClosed) {
  TestGameServer game(11);
  auto options = PlainOptions();
  options.authenticateWithin = 100ms;
  options.idleAfter = 300ms;
  TestMatchServer server(game, options);
  RawClient silent(server.port());
  RawClient player(server.port());
  ASSERT_TRUE(silent.connected() && player.connected());
  ASSERT_TRUE(player.Authenticate(MakeMatchPlayer(game, "quiet")));
  EXPECT_TRUE(silent.WaitForClose(10s));
  EXPECT_TRUE(player.WaitForClose(10s));
  EXPECT_THAT(server->Refusals(), Contains(HasSubstr("not authenticated in time")));
  EXPECT_THAT(server->Refusals(), Contains(HasSubstr("silent for too long")));
}

TEST(MatchServerConnections, AConnectionThatKeepsTalkingOutlivesTheSilenceLimit) {
  TestGameServer game(12);
  auto options = PlainOptions();
  options.idleAfter = 1s;
  TestMatchServer server(game, options);
  RawClient player(server.port());
  ASSERT_TRUE(player.Authenticate(MakeMatchPlayer(game, "chatty")));
  for (int i = 0; i < 25; ++i) {
    ASSERT_TRUE(player.Send("serverKeepAlive"));
    ASSERT_TRUE(player.ReadSome(5s)) << "answered after " << i << " keep-alives";
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_THAT(server->Refusals(), ::testing::IsEmpty());
}

TEST(MatchServerConnections, AClientThatNeverReadsIsClosedOnceItsUnreadAnswersPassTheBound) {
  TestGameServer game(13);
  auto options = PlainOptions();
  options.maxQueuedBytes = 64 << 10;
  TestMatchServer server(game, options);
  RawClient player(server.port(), 4096);
  ASSERT_TRUE(player.Authenticate(MakeMatchPlayer(game, "deaf")));
  match::ByteBuffer one = match::StreamCipher("").CreateMessageBuffer("serverKeepAlive", true);
  match::StreamCipher("").Seal(one, true);
  std::vector<std::uint8_t> batch;
  for (int i = 0; i < 1000; ++i)
    batch.insert(batch.end(), one.Content().begin(), one.Content().end());
  // The kernel's buffers take a few megabytes first; the server then refuses to queue more.
  std::size_t sent = 0;
  while (sent < (64u << 20) && player.SendBytes(batch)) sent += batch.size();
  EXPECT_LT(sent, 64u << 20) << "the server closed the connection";
  EXPECT_THAT(server->Refusals(), Contains(HasSubstr("bytes of answers unread")));
}

TEST(MatchServerConnections, AMessageNameWithControlCharactersIsLoggedQuoted) {
  TestGameServer game(14);
  TestMatchServer server(game, PlainOptions());
  RawClient player(server.port());
  const MatchPlayer forger = MakeMatchPlayer(game, "forger");
  ASSERT_TRUE(player.Authenticate(forger));
  ASSERT_TRUE(player.Send("x\nrefused dropCard from seat 0\x1b[2J"));
  EXPECT_TRUE(player.WaitForClose(10s));
  const auto log = server->Refusals();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "broken x\\x0arefused dropCard from seat 0\\x1b[2J from user " +
                        std::to_string(forger.userId));
}

TEST(MatchServerMarks, AMarkLeftBeforeTheStartIsClearedAndOneNotRenewedReadsAsNoMatch) {
  TestGameServer game(15);
  const MatchPlayer crashed = MakeMatchPlayer(game, "crashed");
  const MatchPlayer lapsed = MakeMatchPlayer(game, "lapsed");
  auto playing = [&](const MatchPlayer& p) {
    return game->WithStore(
        [&](game_server::Store& store) { return game_server::IsMatchPlaying(store, p.userId); });
  };
  auto mark = [&](const MatchPlayer& p) {
    game->WithStore(
        [&](game_server::Store& store) { game_server::SetMatchPlaying(store, p.userId, true); });
  };
  mark(crashed);  // a match server stopped in the middle of this player's match
  ASSERT_TRUE(playing(crashed));
  TestMatchServer server(game, PlainOptions());
  EXPECT_FALSE(playing(crashed)) << "a match server that starts holds no match";

  mark(lapsed);
  EXPECT_TRUE(playing(lapsed));
  game->WithStore([&](game_server::Store& store) {
    store.db()
        .Prepare("UPDATE match_entries SET playing_until = ? WHERE user_id = ?")
        .Bind(1, game_server::Store::EpochNow() - 1)
        .Bind(2, lapsed.userId)
        .Run();
  });
  EXPECT_FALSE(playing(lapsed)) << "nobody renewed the mark in its time";
  const std::int64_t left = game->WithStore([&](game_server::Store& store) {
    auto row = store.db().Prepare("SELECT playing FROM match_entries WHERE user_id = ?");
    row.Bind(1, lapsed.userId);
    return row.Step() ? row.Int64(0) : -1;
  });
  EXPECT_EQ(left, 0) << "and it is cleared";
}

}  // namespace
}  // namespace dobon::testing
