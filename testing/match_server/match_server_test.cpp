// The reference match server against entrants played by the test over loopback.
#include "testing/match_server/match_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/byte_buffer.h"
#include "match/notices.h"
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

}  // namespace
}  // namespace dobon::testing
